/*
 * Fills a test's program folder with the delivered files it lacks.
 */
#include "ana_fixture.h"
#include "data/delivered_schema.h"

void CreateDeliveredProgramFolder(const std::filesystem::path& folder) {
  data::WriteMissingDeliveredFiles(folder);
}
