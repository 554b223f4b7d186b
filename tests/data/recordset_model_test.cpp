// Random sequences of moves, seeks and writes (through the recordset and through another handle)
// against a plain model of the order and the current position.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/database.h"
#include "support/temp_folder.h"
#include "text/turkish.h"

namespace data {
namespace {

struct ModelRow {
  long id;
  // No value here stands for Null: asValue writes it as Value(), and Order puts it before every
  // text.
  std::optional<std::string> name;
};

// The order and position rules the recordset promises, over a vector.
class Model {
 public:
  // Gap is the place left when the current row is deleted: no row is current and neither end is
  // reported, yet the next move still knows where it starts. A current row is held by its id, so
  // writes can shift its position without losing it.
  enum class At { Bof, Row, Gap, Eof };
  explicit Model(bool indexed) : indexed_(indexed) {}

  // Rebuilt from rows_ at each call, so writes have no sorted copy to keep up. rows_ is in the
  // order added and a rename leaves a row at its place there; with the stable sort, names that
  // compare equal therefore stay in the order added, even if the earlier row got its name last.
  std::vector<long> Order() const {
    std::vector<ModelRow> sorted = rows_;
    if (indexed_)
      std::stable_sort(sorted.begin(), sorted.end(), [](const ModelRow& a, const ModelRow& b) {
        // Two Nulls give false both ways round, as a strict weak ordering needs. This line also
        // keeps the dereferences below away from an empty name.
        if (!a.name || !b.name) return !a.name && b.name;
        return text::TurkishCompare(*a.name, *b.name) < 0;
      });
    std::vector<long> ids;
    for (const auto& row : sorted) ids.push_back(row.id);
    return ids;
  }
  long Count() const { return static_cast<long>(rows_.size()); }
  long Position() const {
    if (at_ != At::Row) return -1;
    auto order = Order();
    return static_cast<long>(std::find(order.begin(), order.end(), current_) - order.begin());
  }
  // With no rows both ends are reported together, whichever of them at_ holds. A gap reports
  // neither, even when the deleted row was the last one left.
  bool Eof() const { return at_ == At::Eof || (at_ == At::Bof && rows_.empty()); }
  bool Bof() const { return at_ == At::Bof || (at_ == At::Eof && rows_.empty()); }
  At at() const { return at_; }
  long Current() const { return current_; }
  std::optional<std::string> NameOf(long id) const { return Find(id)->name; }

  void Add(long id, std::optional<std::string> name) { rows_.push_back({id, std::move(name)}); }
  void Rename(long id, std::optional<std::string> name) { Find(id)->name = std::move(name); }
  // The order is taken before the row goes. When the current row is removed, preceding_ gets the
  // ids before it, nearest first: with the order 5, 3, 8, 2, removing 8 leaves {3, 5}. GapPosition
  // then finds 3 at index 1 and returns 2, where row 2 now stands.
  void Remove(long id) {
    auto order = Order();
    if (at_ == At::Row && id == current_) {
      auto it = std::find(order.begin(), order.end(), id);
      preceding_.assign(std::make_reverse_iterator(it), order.rend());
      at_ = At::Gap;
    } else if (at_ == At::Gap) {
      preceding_.erase(std::remove(preceding_.begin(), preceding_.end(), id), preceding_.end());
    }
    rows_.erase(std::find_if(rows_.begin(), rows_.end(), [&](const ModelRow& r) { return r.id == id; }));
  }
  // What the recordset does when it next reads its order: a deleted row's place is after the
  // nearest row before it that is left, and from then on after the rows now before it.
  void Sync() {
    if (at_ != At::Gap) return;
    auto order = Order();
    // The place comes from the old list, before that list is replaced. If row 9 has come between 5
    // and 3 with the gap after 3, the list turns from {3, 5} into {3, 9, 5}, so a later removal of
    // 3 leaves the gap after 9 and not after 5.
    const long place = GapPosition();
    preceding_.assign(std::make_reverse_iterator(order.begin() + place), order.rend());
  }
  bool First() { return Go(0); }
  bool Last() { return Go(Count() - 1); }
  // Gives false only for a place out of range in a table with rows, and the position then stays.
  // With no rows First asks for 0 and Last for -1; both end at Eof and count as done.
  bool Go(long p) {
    auto order = Order();
    if (p < 0 || p >= static_cast<long>(order.size())) {
      at_ = order.empty() ? At::Eof : at_;
      if (order.empty()) return true;
      return false;
    }
    at_ = At::Row;
    current_ = order[static_cast<size_t>(p)];
    return true;
  }
  // false when the move must fail
  bool Next() {
    auto order = Order();
    long next = 0;
    switch (at_) {
      case At::Bof: next = 0; break;
      case At::Row: next = Position() + 1; break;
      // The following row has moved up into the gap's place, so the move goes to that place
      // itself; adding one, as from a current row, would skip a row.
      case At::Gap: next = GapPosition(); break;
      case At::Eof: return false;
    }
    if (next < static_cast<long>(order.size())) Go(next);
    else at_ = At::Eof;
    return true;
  }
  bool Previous() {
    long previous = 0;
    switch (at_) {
      case At::Bof: return false;
      case At::Row: previous = Position() - 1; break;
      case At::Gap: previous = GapPosition() - 1; break;
      // From Eof the move goes back onto the last row. With no rows this is -1, which ends at Bof.
      case At::Eof: previous = Count() - 1; break;
    }
    if (previous >= 0) Go(previous);
    else at_ = At::Bof;
    return true;
  }
  // Walks the rows in order, so among equal names the first added is found. Null names are passed
  // over, and a miss gives up the old row and ends at Eof.
  void Seek(const std::string& key) {
    auto order = Order();
    for (size_t i = 0; i < order.size(); ++i) {
      const auto& name = Find(order[i])->name;
      if (name && text::TurkishEquals(*name, key)) {
        Go(static_cast<long>(i));
        return;
      }
    }
    at_ = At::Eof;
  }
  void SeekNull() {
    auto order = Order();
    for (size_t i = 0; i < order.size(); ++i)
      if (!Find(order[i])->name) {
        Go(static_cast<long>(i));
        return;
      }
    at_ = At::Eof;
  }

 private:
  // The id must be in rows_, since the result of the search is dereferenced without a check.
  ModelRow* Find(long id) {
    return &*std::find_if(rows_.begin(), rows_.end(), [&](const ModelRow& r) { return r.id == id; });
  }
  const ModelRow* Find(long id) const {
    return &*std::find_if(rows_.begin(), rows_.end(), [&](const ModelRow& r) { return r.id == id; });
  }
  // After the nearest row before the deleted one that is still there.
  long GapPosition() const {
    // preceding_ is nearest first, so the first id still in the order is the nearest row left.
    // With none left the gap is at the start.
    auto order = Order();
    for (long id : preceding_) {
      auto it = std::find(order.begin(), order.end(), id);
      if (it != order.end()) return static_cast<long>(it - order.begin()) + 1;
    }
    return 0;
  }

  bool indexed_;
  std::vector<ModelRow> rows_;
  At at_ = At::Eof;
  long current_ = 0;
  // Ids before the gap, nearest first. Has a meaning in At::Gap alone.
  std::vector<long> preceding_;
};

// Applies each random step to the database and to the models, then compares them. The watcher
// never writes and uses the opposite order to rs, so one run covers both an indexed and an
// unindexed order. The seed fixes the sequence, so a failing run can be repeated.
void RunRandomSequence(bool indexed, unsigned seed) {
  TempFolder folder;
  Database db = Database::Create(folder / "m.mdb");
  // The index on id lets the foreign and sibling writers seek a row by its id, whatever its name.
  db.CreateTable(TableDef{"t", {LongField("id"), TextField("Ad", 10)}, {IndexDef{"Ad", {"Ad"}}, IndexDef{"id", {"id"}}}});
  Database other = Database::Open(folder / "m.mdb");
  Recordset rs = db.OpenTable("t");
  if (indexed) rs.SetIndex("Ad");
  // Brings rs to the state the model starts in: no rows, with Eof and Bof both true.
  rs.MoveFirst();
  Recordset foreign = other.OpenTable("t");
  foreign.SetIndex("id");
  Recordset sibling = db.OpenTable("t");  // another recordset of the same handle
  sibling.SetIndex("id");
  // A recordset of the same handle that only moves: its order is patched by the others' writes.
  Recordset watcher = db.OpenTable("t");
  if (!indexed) watcher.SetIndex("Ad");
  watcher.MoveFirst();
  Model model(indexed);
  Model watched(!indexed);
  std::mt19937 random(seed);
  const std::vector<std::optional<std::string>> names = {"a", "B", "ç", "C", "ı", "I", "i", "İ", "b  ", std::nullopt};
  auto name = [&] { return names[random() % names.size()]; };
  auto asValue = [](const std::optional<std::string>& n) { return n ? Value(*n) : Value(); };
  long nextId = 0;
  // Picks one of the rows now in the model, or nothing when there are none, as the modulo would
  // then divide by zero.
  auto randomId = [&]() -> std::optional<long> {
    auto order = model.Order();
    if (order.empty()) return std::nullopt;
    return order[random() % order.size()];
  };

  for (int step = 0; step < 400; ++step) {
    const int op = static_cast<int>(random() % 17);
    std::string what;
    // A step that cannot apply now ends with continue. It has written and moved nothing, so Sync
    // and the checks can be passed over too.
    switch (op) {
      case 0:
      case 1:
      case 12: {  // add through the recordset, the other handle or the sibling
        Recordset& writer = op == 0 ? rs : op == 1 ? foreign : sibling;
        auto n = name();
        writer.AddNew();
        writer.SetField("id", ++nextId);
        writer.SetField("Ad", asValue(n));
        writer.Update();
        model.Add(nextId, n);
        watched.Add(nextId, n);
        what = "add";
        break;
      }
      case 2: {  // edit the current row's key
        if (model.at() != Model::At::Row) continue;
        auto n = name();
        rs.Edit();
        rs.SetField("Ad", asValue(n));
        rs.Update();
        // The model's current id does not change, so the edited row must stay current in rs at its
        // new place.
        model.Rename(model.Current(), n);
        watched.Rename(model.Current(), n);
        what = "edit";
        break;
      }
      case 3:
      case 13: {  // another handle or the sibling edits a row's key
        auto id = randomId();
        if (!id) continue;
        auto n = name();
        Recordset& writer = op == 3 ? foreign : sibling;
        writer.Seek({*id});
        writer.Edit();
        writer.SetField("Ad", asValue(n));
        writer.Update();
        model.Rename(*id, n);
        watched.Rename(*id, n);
        what = "foreign edit";
        break;
      }
      case 4: {
        if (model.at() != Model::At::Row) continue;
        rs.Delete();
        watched.Remove(model.Current());
        model.Remove(model.Current());
        what = "delete";
        break;
      }
      case 5:
      case 14: {
        auto id = randomId();
        if (!id) continue;
        Recordset& writer = op == 5 ? foreign : sibling;
        writer.Seek({*id});
        writer.Delete();
        // This may be the row rs stands on. The model then goes to a gap just as after rs's own
        // Delete, so a deletion from elsewhere must leave rs in the same state.
        model.Remove(*id);
        watched.Remove(*id);
        what = "foreign delete";
        break;
      }
      case 6:
        if (random() % 2) {
          rs.MoveFirst();
          model.First();
        } else {
          rs.MoveLast();
          model.Last();
        }
        what = "first/last";
        break;
      case 7:
      case 8: {
        // The model moves first and tells whether the move is allowed. After a refusal the
        // position must be unchanged, which the checks below the switch confirm.
        const bool expected = model.Next();
        if (expected) rs.MoveNext();
        else EXPECT_THROW(rs.MoveNext(), DbError);
        what = "next";
        break;
      }
      case 9: {
        const bool expected = model.Previous();
        if (expected) rs.MovePrevious();
        else EXPECT_THROW(rs.MovePrevious(), DbError);
        what = "previous";
        break;
      }
      case 10: {
        if (!indexed) continue;
        auto n = name();
        if (n) {
          rs.Seek({*n});
          model.Seek(*n);
        } else {
          rs.Seek({Value()});
          model.SeekNull();
        }
        EXPECT_EQ(rs.NoMatch(), model.at() != Model::At::Row);
        what = "seek";
        break;
      }
      case 15:
      case 16: {
        const int move = static_cast<int>(random() % 3);
        if (move == 0) {
          watcher.MoveFirst();
          watched.First();
        } else {
          const bool expected = move == 1 ? watched.Next() : watched.Previous();
          if (expected) move == 1 ? watcher.MoveNext() : watcher.MovePrevious();
          else EXPECT_THROW(move == 1 ? watcher.MoveNext() : watcher.MovePrevious(), DbError);
        }
        what = "watcher move";
        break;
      }
      case 11: {
        if (model.Count() == 0) continue;
        const long p = static_cast<long>(random() % static_cast<unsigned>(model.Count()));
        rs.SetAbsolutePosition(p);
        model.Go(p);
        what = "position";
        break;
      }
    }
    // The checks below make the recordsets read their order, which settles a gap anew. The models
    // do the same here, or a later deletion would find different rows before the gap.
    model.Sync();
    watched.Sync();
    SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step) + " " + what);
    ASSERT_EQ(rs.RecordCount(), model.Count());
    ASSERT_EQ(rs.AbsolutePosition(), model.Position());
    ASSERT_EQ(rs.Eof(), model.Eof());
    ASSERT_EQ(rs.Bof(), model.Bof());
    if (model.at() == Model::At::Row) {
      ASSERT_EQ(rs.Field("id").AsInteger(), model.Current());
      const auto expected = model.NameOf(model.Current());
      ASSERT_EQ(rs.Field("Ad"), expected ? Value(*expected) : Value());
    }
    ASSERT_EQ(watcher.AbsolutePosition(), watched.Position()) << "watcher";
    ASSERT_EQ(watcher.Eof(), watched.Eof()) << "watcher";
    ASSERT_EQ(watcher.Bof(), watched.Bof()) << "watcher";
    if (watched.at() == Model::At::Row) {
      ASSERT_EQ(watcher.Field("id").AsInteger(), watched.Current()) << "watcher";
      const auto expected = watched.NameOf(watched.Current());
      ASSERT_EQ(watcher.Field("Ad"), expected ? Value(*expected) : Value()) << "watcher";
    }
  }
  // The whole order, walked.
  std::vector<long> walked;
  // The steps compare the current row alone; these walks compare the full order of both
  // recordsets, from the first row, wherever the last step ended.
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) walked.push_back(static_cast<long>(rs.Field("id").AsInteger()));
  EXPECT_EQ(walked, model.Order());
  walked.clear();
  for (watcher.MoveFirst(); !watcher.Eof(); watcher.MoveNext())
    walked.push_back(static_cast<long>(watcher.Field("id").AsInteger()));
  EXPECT_EQ(walked, watched.Order());
}

TEST(RecordsetModel, RandomSequencesWithAnIndex) {
  for (unsigned seed = 1; seed <= 6; ++seed) RunRandomSequence(true, seed);
}

TEST(RecordsetModel, RandomSequencesInTheOrderAdded) {
  for (unsigned seed = 1; seed <= 3; ++seed) RunRandomSequence(false, seed);
}

}  // namespace
}  // namespace data
