/*
 * Unpacks an .xlsx archive, turns its XML parts into plain structs and prints those as text.
 * ReadXlsx loads the shared strings and styles first, because cells refer to both by index, and
 * then follows the relationships of the workbook part to its sheets. Worksheets and chart sheets
 * lead to drawings through relationships of their own, and drawings lead on to pictures and charts
 * in the same way. Absent strings, styles or relationship parts give empty results, while any
 * other part that is read but missing or unparsable throws.
 */
#include "support/xlsx_reader.h"

#include <zip.h>

#include <cmath>
#include <cstdio>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

namespace xlsxtest {

namespace {

// Drawings measure in EMU, 914400 to the inch; at 96 pixels per inch that makes 9525 for one
// pixel.
constexpr long kEmuPerPixel = 9525;

// Owns the zip handle from constructor to destructor; the reading functions borrow the archive by
// const reference.
class Archive {
 public:
  explicit Archive(const std::filesystem::path& path) {
    int error = 0;
    zip_ = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!zip_) throw std::runtime_error("not a zip file: " + path.string());
  }
  // Discarding closes the archive without writing anything back, which suits a read-only handle.
  ~Archive() { zip_discard(zip_); }
  bool Has(const std::string& name) const { return zip_name_locate(zip_, name.c_str(), 0) >= 0; }
  std::string Read(const std::string& name) const {
    zip_stat_t stat;
    if (zip_stat(zip_, name.c_str(), 0, &stat) != 0) throw std::runtime_error("missing part: " + name);
    zip_file_t* file = zip_fopen(zip_, name.c_str(), 0);
    if (!file) throw std::runtime_error("unreadable part: " + name);
    std::string bytes(stat.size, '\0');
    const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    // zip_fread returns -1 on failure, so comparing as signed numbers catches an error as well as
    // a short read.
    if (read != static_cast<zip_int64_t>(stat.size)) throw std::runtime_error("short part: " + name);
    return bytes;
  }
  pugi::xml_document Xml(const std::string& name) const {
    const std::string bytes = Read(name);
    pugi::xml_document doc;
    // Without parse_ws_pcdata a text made only of spaces would be dropped, and a cell holding " "
    // would read as empty. load_buffer copies the bytes, so the document outlives the local
    // string.
    if (!doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata)) throw std::runtime_error("bad XML: " + name);
    return doc;
  }

 private:
  zip_t* zip_ = nullptr;
};

std::string FolderOf(const std::string& part) {
  // The slash stays on the result: "xl/workbook.xml" gives "xl/", and a name without a slash gives
  // "".
  const size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship target relative to the folder of its part, "../" resolved.
std::string Resolve(const std::string& folder, std::string target) {
  // A leading slash means the archive root, and names inside the archive carry no such slash.
  if (!target.empty() && target[0] == '/') return target.substr(1);
  std::string base = folder;
  // Each "../" drops one folder from the base. With "xl/worksheets/" and
  // "../drawings/drawing1.xml", pop_back removes the trailing slash, FolderOf cuts back to "xl/",
  // and the result is "xl/drawings/drawing1.xml". At the root, further "../" are dropped without
  // effect.
  while (target.rfind("../", 0) == 0) {
    target = target.substr(3);
    if (!base.empty()) base.pop_back();
    base = FolderOf(base);
  }
  return base + target;
}

// The file keeps a width with the cell padding of 5 pixels of a 7-pixel digit; the spreadsheet
// shows it without, to two decimals.
double ShownWidth(double stored) {
  // Small widths skip the padding step, which would turn anything below 5/7 negative.
  if (stored <= 1) return std::round(stored * 100) / 100;
  // A stored 9.7109375 gives (67.9765625 - 5) / 7 = 8.9967, shown as 9.
  return std::round((stored * 7 - 5) / 7 * 100) / 100;
}

struct Relationship {
  std::string target;
  bool external = false;
};

std::map<std::string, Relationship> Relationships(const Archive& zip, const std::string& part) {
  std::map<std::string, Relationship> found;
  // The relationships of a part lie beside it in "_rels": "xl/workbook.xml" has
  // "xl/_rels/workbook.xml.rels". A part without that file simply has none.
  const std::string relsPart = FolderOf(part) + "_rels/" + part.substr(FolderOf(part).size()) + ".rels";
  if (!zip.Has(relsPart)) return found;
  const pugi::xml_document doc = zip.Xml(relsPart);
  for (pugi::xml_node rel : doc.child("Relationships").children("Relationship")) {
    const bool external = std::string(rel.attribute("TargetMode").value()) == "External";
    const std::string target = rel.attribute("Target").value();
    // External targets stay as written, since they name something outside the archive; the others
    // become full archive names ready for Archive::Read.
    found[rel.attribute("Id").value()] = {external ? target : Resolve(FolderOf(part), target), external};
  }
  return found;
}

std::string BuiltInFormat(int id) {
  static const std::map<int, std::string> formats = {
      {0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {9, "0%"}, {10, "0.00%"},
      {11, "0.00E+00"}, {14, "m/d/yy"}, {49, "@"}};
  const auto found = formats.find(id);
  // An id outside the table stays visible in the dump, for example as "builtin 37", instead of
  // passing for General.
  return found != formats.end() ? found->second : "builtin " + std::to_string(id);
}

// One cell format with its font, fill and border indexes already resolved, so a cell can copy the
// values directly.
struct Style {
  std::string numberFormat = "General";
  std::string fill;
  double fontSize = 0;
  std::string borders;
  std::string alignment;
};

// The sides of a border entry that carry a thin black line (black: no colour, or auto, or 000000).
std::string BorderSides(pugi::xml_node border) {
  std::string sides;
  const std::pair<const char*, char> names[] = {{"left", 'L'}, {"right", 'R'}, {"top", 'T'}, {"bottom", 'B'}};
  for (const auto& [name, letter] : names) {
    const pugi::xml_node side = border.child(name);
    // A side element is often present but without a style, which means no line is drawn.
    if (!side || std::string(side.attribute("style").value()).empty()) continue;
    const pugi::xml_node colour = side.child("color");
    const std::string rgb = colour.attribute("rgb").value();
    // Indexes 8 and 64 count as black too; the -1 default keeps a colour without an index from
    // matching either.
    const bool black = !colour || colour.attribute("auto") || rgb == "FF000000" || rgb == "000000" ||
                       colour.attribute("indexed").as_int(-1) == 64 || colour.attribute("indexed").as_int(-1) == 8;
    sides += letter;
    // Only departures from thin and black are spelled out: four plain sides give "LRTB", a medium
    // red left side gives "L(medium)(FFFF0000)".
    if (std::string(side.attribute("style").value()) != "thin") sides += std::string("(") + side.attribute("style").value() + ")";
    if (!black) sides += "(" + rgb + ")";
  }
  return sides;
}

// Fonts, fills and borders are collected in file order first, because each xf entry refers to them
// by position. The position in the returned list is in turn what a cell's "s" attribute names, so
// no entry may be skipped.
std::vector<Style> ReadStyles(const Archive& zip) {
  std::vector<Style> styles;
  if (!zip.Has("xl/styles.xml")) return styles;
  const pugi::xml_document doc = zip.Xml("xl/styles.xml");
  const pugi::xml_node sheet = doc.child("styleSheet");
  std::map<int, std::string> custom;
  for (pugi::xml_node f : sheet.child("numFmts").children("numFmt"))
    custom[f.attribute("numFmtId").as_int()] = f.attribute("formatCode").value();
  std::vector<double> fontSizes;
  for (pugi::xml_node font : sheet.child("fonts").children("font"))
    fontSizes.push_back(font.child("sz").attribute("val").as_double());
  std::vector<std::string> fills;
  for (pugi::xml_node fill : sheet.child("fills").children("fill")) {
    const pugi::xml_node pattern = fill.child("patternFill");
    std::string rgb;
    if (std::string(pattern.attribute("patternType").value()) == "solid") {
      rgb = pattern.child("fgColor").attribute("rgb").value();
      // Eight digits are ARGB; the leading alpha pair goes, so "FFFFFF00" becomes "FFFF00".
      if (rgb.size() == 8) rgb = rgb.substr(2);
    }
    // Fills that are not solid are stored as "" to keep the positions in step with fillId.
    fills.push_back(rgb);
  }
  std::vector<std::string> borders;
  for (pugi::xml_node border : sheet.child("borders").children("border")) borders.push_back(BorderSides(border));
  for (pugi::xml_node xf : sheet.child("cellXfs").children("xf")) {
    Style style;
    const size_t borderId = xf.attribute("borderId").as_uint();
    // An index beyond its list leaves the default of Style in place; the same holds for font and
    // fill below.
    if (borderId < borders.size()) style.borders = borders[borderId];
    style.alignment = xf.child("alignment").attribute("horizontal").value();
    const int numFmtId = xf.attribute("numFmtId").as_int();
    const auto c = custom.find(numFmtId);
    // Formats defined in the file win over the built-in table.
    style.numberFormat = c != custom.end() ? c->second : BuiltInFormat(numFmtId);
    const size_t fontId = xf.attribute("fontId").as_uint();
    if (fontId < fontSizes.size()) style.fontSize = fontSizes[fontId];
    const size_t fillId = xf.attribute("fillId").as_uint();
    if (fillId < fills.size()) style.fill = fills[fillId];
    styles.push_back(style);
  }
  return styles;
}

std::vector<std::string> ReadSharedStrings(const Archive& zip) {
  std::vector<std::string> strings;
  if (!zip.Has("xl/sharedStrings.xml")) return strings;
  const pugi::xml_document doc = zip.Xml("xl/sharedStrings.xml");
  for (pugi::xml_node si : doc.child("sst").children("si")) {
    // A plain string has its text directly in "t", a rich one in the "t" of each "r" run; joining
    // both covers either form. Empty strings are stored as well, since cells refer to entries by
    // position.
    std::string text = si.child("t").text().get();
    for (pugi::xml_node run : si.children("r")) text += run.child("t").text().get();
    strings.push_back(text);
  }
  return strings;
}

// Column letters count in base 26 with A as 1: "AB12" goes 1, then 1 * 26 + 2 = 28, with row 12.
// Only capitals are accepted; anything else ahead of the digits, as the "$" of "$A$1", makes
// std::stoi throw.
void ParseAddress(const std::string& address, int& row, int& column) {
  column = 0;
  size_t i = 0;
  while (i < address.size() && address[i] >= 'A' && address[i] <= 'Z') column = column * 26 + (address[i++] - 'A' + 1);
  row = std::stoi(address.substr(i));
}

// The text runs of a rich text, in order.
std::string Texts(pugi::xml_node node) {
  std::string text;
  // Walks depth first, so runs nested in paragraphs come out in document order.
  for (pugi::xml_node child : node.children()) {
    if (std::string(child.name()) == "a:t") text += child.text().get();
    else text += Texts(child);
  }
  return text;
}

// Reads an on/off element: absent is false, present without "val" is true, otherwise "val"
// decides.
bool Flag(pugi::xml_node node) { return node && node.attribute("val").as_bool(true); }

// Elements are matched by their literal prefix, since pugixml does not resolve namespaces; a chart
// written with a prefix other than "c:" would come back empty.
Chart ReadChart(const Archive& zip, const std::string& chartPart) {
  Chart chart;
  const pugi::xml_document doc = zip.Xml(chartPart);
  const pugi::xml_node root = doc.child("c:chartSpace").child("c:chart");
  if (const pugi::xml_node title = root.child("c:title")) chart.title = Texts(title);
  const pugi::xml_node legend = root.child("c:legend");
  chart.legend = legend && !Flag(legend.child("c:delete"));
  for (pugi::xml_node plot : root.child("c:plotArea").children()) {
    std::string kind = plot.name();
    // The plot area also holds layout and axes, which are passed over here. The length test comes
    // first because both subtractions on the unsigned size would wrap for a shorter name, such as
    // the empty name of a whitespace node.
    if (kind.size() < 7 || kind.compare(kind.size() - 5, 5, "Chart") != 0) continue;
    kind = kind.substr(2, kind.size() - 7);  // "c:barChart" -> "bar"
    if (kind == "bar") {
      // Column and bar charts share one element and differ only in barDir. A missing grouping is
      // taken as clustered, so a plain column chart reads "column clustered".
      kind = std::string(plot.child("c:barDir").attribute("val").value()) == "col" ? "column" : "bar";
      const std::string grouping = plot.child("c:grouping").attribute("val").value();
      kind += " " + (grouping.empty() ? std::string("clustered") : grouping);
    }
    // Several plots in one chart are joined, for example "column clustered+line".
    chart.type = chart.type.empty() ? kind : chart.type + "+" + kind;
    for (pugi::xml_node ser : plot.children("c:ser")) {
      ChartSeries series;
      const pugi::xml_node val = ser.child("c:val");
      series.values = val.child("c:numRef").child("c:f").text().get();
      // Values may refer to cells through a text reference instead of a numeric one.
      if (series.values.empty()) series.values = val.child("c:strRef").child("c:f").text().get();
      const pugi::xml_node labels = ser.child("c:dLbls");
      // Labels count only when the block exists, is not marked deleted and has showVal on.
      series.valueLabels = labels && !Flag(labels.child("c:delete")) && Flag(labels.child("c:showVal"));
      chart.series.push_back(series);
    }
  }
  return chart;
}

// The pictures and charts of a drawing.
void ReadDrawing(const Archive& zip, const std::string& drawingPart, SheetData& sheet) {
  const pugi::xml_document doc = zip.Xml(drawingPart);
  const auto rels = Relationships(zip, drawingPart);
  // The default parse flags keep no XML declaration, so the first child is the root element of the
  // drawing.
  for (pugi::xml_node anchor : doc.first_child().children()) {
    const std::string kind = anchor.name();
    if (kind != "xdr:twoCellAnchor" && kind != "xdr:oneCellAnchor" && kind != "xdr:absoluteAnchor") continue;
    if (const pugi::xml_node frame = anchor.child("xdr:graphicFrame")) {
      const pugi::xml_node chart = frame.child("a:graphic").child("a:graphicData").child("c:chart");
      const auto rel = rels.find(chart.attribute("r:id").value());
      if (rel != rels.end() && !rel->second.external) sheet.charts.push_back(ReadChart(zip, rel->second.target));
      // A graphic frame never holds a picture to read, so the anchor is finished whether or not a
      // chart was found.
      continue;
    }
    const pugi::xml_node pic = anchor.child("xdr:pic");
    if (!pic) continue;
    Picture picture;
    const pugi::xml_node from = anchor.child("xdr:from");
    // Anchors count columns and rows from 0, Picture from 1. An absolute anchor has no "from"
    // element, so its picture reads as row 1, column 1 with zero offsets.
    picture.column = from.child("xdr:col").text().as_int() + 1;
    picture.row = from.child("xdr:row").text().as_int() + 1;
    picture.xOffset = from.child("xdr:colOff").text().as_llong() / kEmuPerPixel;
    picture.yOffset = from.child("xdr:rowOff").text().as_llong() / kEmuPerPixel;
    const pugi::xml_node ext = pic.child("xdr:spPr").child("a:xfrm").child("a:ext");
    // Whole-number division drops a fraction of a pixel: 100000 EMU give 10 pixels.
    picture.width = ext.attribute("cx").as_llong() / kEmuPerPixel;
    picture.height = ext.attribute("cy").as_llong() / kEmuPerPixel;
    const pugi::xml_node blip = pic.child("xdr:blipFill").child("a:blip");
    // A picture is linked either through r:link or through an r:embed whose relationship is
    // external. The byte count stays 0 unless the target lies in the archive.
    if (blip.attribute("r:link")) picture.linked = true;
    const std::string embed = blip.attribute("r:embed").value();
    const auto rel = rels.find(embed);
    if (rel != rels.end()) {
      if (rel->second.external) picture.linked = true;
      else if (zip.Has(rel->second.target)) picture.embeddedBytes = zip.Read(rel->second.target).size();
    }
    sheet.pictures.push_back(picture);
  }
}

void ReadDrawings(const Archive& zip, const std::string& part, SheetData& sheet) {
  // A sheet also has relationships to other things, such as printer settings or hyperlinks; the
  // folder name in the target picks out the drawings.
  for (const auto& [id, rel] : Relationships(zip, part))
    if (rel.target.find("drawings/") != std::string::npos && !rel.external) ReadDrawing(zip, rel.target, sheet);
}

// Reads one worksheet part. The caller supplies the strings and styles of the whole workbook and
// sets the name afterwards, since the worksheet part does not hold it.
SheetData ReadSheet(const Archive& zip, const std::string& part, const std::vector<std::string>& strings,
                    const std::vector<Style>& styles) {
  SheetData sheet;
  const pugi::xml_document doc = zip.Xml(part);
  const pugi::xml_node root = doc.child("worksheet");
  for (pugi::xml_node col : root.child("cols").children("col")) {
    const size_t styleIndex = col.attribute("style").as_uint();
    const std::string alignment = styleIndex < styles.size() ? styles[styleIndex].alignment : std::string();
    // One "col" entry covers a range, both ends included: min 2 and max 4 fill columns 2, 3 and 4.
    for (int c = col.attribute("min").as_int(); c <= col.attribute("max").as_int(); ++c) {
      // Only widths marked as custom are kept, so columns at the default width have no entry.
      if (col.attribute("customWidth").as_bool()) sheet.widths[c] = ShownWidth(col.attribute("width").as_double());
      if (col.attribute("hidden").as_bool()) sheet.hiddenColumns.insert(c);
      if (!alignment.empty()) sheet.columnAlignment[c] = alignment;
    }
  }
  // The id is the row above the break, so id 10 means a break before row 11. Automatic breaks are
  // left out.
  for (pugi::xml_node brk : root.child("rowBreaks").children("brk"))
    if (brk.attribute("man").as_bool()) sheet.pageBreaks.push_back(brk.attribute("id").as_int() + 1);
  if (const pugi::xml_node margins = root.child("pageMargins")) {
    std::ostringstream text;
    text << margins.attribute("left").as_double() << " " << margins.attribute("right").as_double() << " "
         << margins.attribute("top").as_double() << " " << margins.attribute("bottom").as_double();
    sheet.margins = text.str();
  }
  for (pugi::xml_node row : root.child("sheetData").children("row")) {
    for (pugi::xml_node c : row.children("c")) {
      Cell cell;
      cell.address = c.attribute("r").value();
      ParseAddress(cell.address, cell.row, cell.column);
      // A cell without "s" reads as index 0, the first format of the file.
      const size_t styleIndex = c.attribute("s").as_uint();
      const Style style = styleIndex < styles.size() ? styles[styleIndex] : Style{};
      cell.numberFormat = style.numberFormat;
      cell.fill = style.fill;
      cell.fontSize = style.fontSize;
      cell.borders = style.borders;
      cell.alignment = style.alignment;
      const std::string t = c.attribute("t").value();
      const std::string v = c.child("v").text().get();
      // Tested before the other types, because on a formula cell "t" describes the cached result
      // and not the cell.
      if (c.child("f")) {
        cell.type = "f";
        cell.formula = c.child("f").text().get();
        cell.arrayFormula = std::string(c.child("f").attribute("t").value()) == "array";
        cell.value = v;
        // A writer may cache an error as plain text, so a string result such as "#DIV/0!" counts
        // as one too.
        cell.errorResult = t == "e" || (t == "str" && IsErrorText(v));
      } else if (t == "s") {
        cell.type = "s";
        // Here the value is a position in the shared table; at() throws if it lies beyond the end.
        cell.value = strings.at(std::stoul(v));
      } else if (t == "inlineStr") {
        cell.type = "s";
        cell.value = c.child("is").child("t").text().get();
      } else if (t == "str") {
        cell.type = "s";
        cell.value = v;
      } else if (t == "b") {
        cell.type = "b";
        cell.value = v;
      } else if (c.child("v")) {
        cell.type = "n";
        cell.value = v;
      }
      // A cell with neither formula nor value keeps an empty type and is stored for its format
      // alone.
      sheet.cells[{cell.row, cell.column}] = cell;
    }
  }
  ReadDrawings(zip, part, sheet);
  return sheet;
}

std::string Number(double value) {
  char buffer[40];
  // Fifteen significant digits hide binary rounding noise and drop trailing zeros: 9.0 prints as
  // "9", 8.71 as "8.71".
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

}  // namespace

// Compares the whole text with exact case, so a sentence that merely mentions an error does not
// count.
bool IsErrorText(const std::string& text) {
  for (const char* error : {"#DIV/0!", "#NUM!", "#VALUE!", "#N/A", "#REF!", "#NAME?", "#NULL!"})
    if (text == error) return true;
  return false;
}

const Cell* SheetData::At(int row, int column) const {
  const auto found = cells.find({row, column});
  // Null means the file has no entry for the cell. The pointer leads into the map and is good only
  // while the sheet lives.
  return found != cells.end() ? &found->second : nullptr;
}

const Cell* SheetData::At(const std::string& address) const {
  int row = 0, column = 0;
  ParseAddress(address, row, column);
  return At(row, column);
}

// The reference points into this workbook, so it must not outlive it. An unknown name throws
// instead of giving an empty sheet.
const SheetData& WorkbookData::Sheet(const std::string& name) const {
  for (const SheetData& sheet : sheets)
    if (sheet.name == name) return sheet;
  throw std::runtime_error("no sheet " + name);
}

WorkbookData ReadXlsx(const std::filesystem::path& path) {
  const Archive zip(path);
  WorkbookData workbook;
  workbook.file = path;
  workbook.sharedStringTable = zip.Has("xl/sharedStrings.xml");
  const std::vector<std::string> strings = ReadSharedStrings(zip);
  const std::vector<Style> styles = ReadStyles(zip);
  workbook.formatCount = static_cast<int>(styles.size());
  const pugi::xml_document doc = zip.Xml("xl/workbook.xml");
  const auto rels = Relationships(zip, "xl/workbook.xml");
  // A missing activeTab reads as 0, the first sheet.
  workbook.activeSheet = doc.child("workbook").child("bookViews").child("workbookView").attribute("activeTab").as_int();
  for (pugi::xml_node s : doc.child("workbook").child("sheets").children("sheet")) {
    const auto rel = rels.at(s.attribute("r:id").value());
    SheetData sheet;
    if (rel.target.find("chartsheets/") != std::string::npos) {
      // A chart sheet has no cell grid, only the drawing that carries its chart.
      sheet.chartSheet = true;
      ReadDrawings(zip, rel.target, sheet);
    } else {
      sheet = ReadSheet(zip, rel.target, strings, styles);
    }
    // Set after reading, because ReadSheet returns a fresh SheetData that replaces the whole
    // struct.
    sheet.name = s.attribute("name").value();
    workbook.sheets.push_back(std::move(sheet));
  }
  return workbook;
}

// Prints values that differ from a common default and leaves out the rest, which keeps the text
// short. Sheets follow workbook order, and the maps sort columns and cells, so the order of cells
// in the XML has no effect on the output.
std::string Dump(const WorkbookData& workbook) {
  std::ostringstream out;
  for (const SheetData& sheet : workbook.sheets) {
    out << (sheet.chartSheet ? "chartsheet " : "sheet ") << sheet.name << "\n";
    for (const Chart& chart : sheet.charts) {
      out << "chart " << chart.type << " title \"" << chart.title << "\"" << (chart.legend ? " legend" : " no legend")
          << "\n";
      for (const ChartSeries& series : chart.series)
        out << "series " << series.values << (series.valueLabels ? " labels" : "") << "\n";
    }
    for (const auto& [column, width] : sheet.widths) out << "width " << column << " " << Number(width) << "\n";
    for (int column : sheet.hiddenColumns) out << "hidden " << column << "\n";
    for (const auto& [column, alignment] : sheet.columnAlignment) out << "column " << column << " align " << alignment << "\n";
    for (int row : sheet.pageBreaks) out << "break before " << row << "\n";
    // These four values are the usual margins, compared as the exact text ReadSheet builds.
    if (!sheet.margins.empty() && sheet.margins != "0.7 0.7 0.75 0.75") out << "margins " << sheet.margins << "\n";
    for (const Picture& p : sheet.pictures)
      out << "picture R" << p.row << "C" << p.column << " +" << p.xOffset << "+" << p.yOffset << " " << p.width
          << "x" << p.height << (p.linked ? " linked" : " embedded") << "\n";
    for (const auto& [place, cell] : sheet.cells) {
      out << sheet.name << "!" << cell.address << " " << (cell.type.empty() ? "blank" : cell.type);
      if (cell.type == "f")
        out << (cell.arrayFormula ? " {=" : " =") << cell.formula << (cell.arrayFormula ? "}" : "") << " -> "
            << (cell.errorResult ? "error " : "") << cell.value;
      else if (!cell.type.empty()) out << " [" << cell.value << "]";
      if (cell.numberFormat != "General") out << " fmt " << cell.numberFormat;
      if (!cell.fill.empty()) out << " fill " << cell.fill;
      // Size 11 is treated as the default, so a cell whose format gave no font size prints "size
      // 0".
      if (cell.fontSize != 11) out << " size " << Number(cell.fontSize);
      if (!cell.borders.empty()) out << " border " << cell.borders;
      if (!cell.alignment.empty()) out << " align " << cell.alignment;
      out << "\n";
    }
  }
  return out.str();
}

// Puts the extra lines ahead of the unchanged Dump text, so the two outputs agree from the first
// sheet line on.
std::string FullDump(const WorkbookData& workbook) {
  std::ostringstream out;
  out << "active " << workbook.activeSheet << "\nformats " << workbook.formatCount << "\n";
  for (const SheetData& sheet : workbook.sheets)
    for (const Picture& p : sheet.pictures) out << sheet.name << " picture of " << p.embeddedBytes << " bytes\n";
  return out.str() + Dump(workbook);
}

}  // namespace xlsxtest
