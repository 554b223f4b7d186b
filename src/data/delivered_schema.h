#pragma once
// The databases delivered empty in the program folder: sinav.mdb (faculty), dbs.mdb
// (vocational) and the placeholder gecici.mdb, with the tables that no code creates. The tables
// that code creates or widens at start-up are left to the start-up; sabit and OSGECICI of
// sinav.mdb are in their delivered forms, which the first start completes.
#include <filesystem>
#include <string>
#include <vector>

namespace data {

// Each creates a new file; fails (DbError) when the file exists.
void CreateDeliveredSinavDb(const std::filesystem::path& path);
void CreateDeliveredDbsDb(const std::filesystem::path& path);
void CreateDeliveredGeciciDb(const std::filesystem::path& path);

// The installation's initial password setting, read by the login while sifre.ini is missing.
inline constexpr const char* kInitialPasswordFileName = "ilksifre.ini";
inline constexpr const char* kDeliveredInitialPassword = "908172";

// Writes into `folder` whichever of sinav.mdb, dbs.mdb, gecici.mdb and ilksifre.ini is missing;
// an existing file is never touched. Returns the names of the files written.
std::vector<std::string> WriteMissingDeliveredFiles(const std::filesystem::path& folder);

}  // namespace data
