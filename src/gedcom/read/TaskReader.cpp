// Research tasks (level-0 "_TASK" and "_TODO" records, and tasks inside an
// individual): title, text, priority, progress, due date, expenses and the
// records they are about.
#include <memory>

#include "gedcom/read/ReadValues.h"
#include "gedcom/read/ReaderCore.h"
#include "model/FamTree.h"
#include "model/Individual.h"
#include "model/Task.h"
#include "platform/Clock.h"

namespace {

// The tags of other programs' task records, read by their text.
void ReadTaskTagText(TGedcomReaderState& state, TTask& task, const TGedcomLine& line) {
  const std::string_view tag = line.Tag;
  const std::string& value = line.Value;
  if (tag == "_CAT") {
    task.Title = value;
  } else if (tag == "COMPLETE") {
    if (value == "Yes") task.Progress = 100;
    else if (value == "No") task.Progress = 0;
  } else if (tag == "PROGRESS") {
    task.Progress = IntegerOr(value, 0);
  } else if (tag == "PRIORITY") {
    // Five steps, from 0 (lowest) to 4 (highest).
    switch (IntegerOr(value, 1)) {
      case 0:
      case 1: task.Priority = TTask::tpLow; break;
      case 2: task.Priority = TTask::tpNormal; break;
      case 3:
      case 4: task.Priority = TTask::tpHigh; break;
      default: break;
    }
  } else if (tag == "PRTY") {
    // 1 urgent, 5 normal, 8 some day.
    switch (IntegerOr(value, 1)) {
      case 1: task.Priority = TTask::tpHigh; break;
      case 8: task.Priority = TTask::tpLow; break;
      default: task.Priority = TTask::tpNormal; break;
    }
  } else if (tag == "EXPENSES") {
    double expenses = 0;
    task.Expenses = TryStrToFloat(value, expenses) ? expenses : 0;
  } else if (tag == "DUE_DATE") {
    TDateTime due = 0;
    task.DueDate = TryStrToDate(value, due) ? due : 0;
  } else if (tag == "DESC") {
    task.TextLines.push_back(value);
  } else if (tag == "STAT") {
    if (UpCaseString(TrimText(value)) == "COMPLETED") task.Progress = 100;
  } else {
    ReportProblem(2, "Task Tag unknown:", tag, true, &task, state, value);
  }
}

}  // namespace

void ReadTask(TGedcomReaderState& state, TIndividual* owner) {
  TScratchLease scratch;
  TGedcomLine& line = scratch->Line;
  const int level = ReadBlockHead(state, line);
  // Tasks do not register themselves: the task joins the tree's list when it
  // is read.
  auto task = std::make_unique<TTask>();
  task->CreateXrefData();
  TTaskXREF& xrefs = *task->XrefData;
  while (NextBlockLine(state, line, level)) {
    switch (line.TagCode) {
      case tagTITL: task->Title = line.Value; break;
      case tagTEXT:
      case tagCONT: task->TextLines.push_back(line.Value); break;
      case tagCONC: AppendToLastLine(task->TextLines, line.Value); break;
      case tagDATE:
        task->DueDate = ParseDateOnly(line.Value);
        // A due date that is no whole day ('1850', 'MAR 1850') cannot be
        // held as one: its text is a note of the task.
        if (task->DueDate == 0 && !TrimText(line.Value).empty())
          xrefs.NoteXrefs.push_back(NewInlineNote("DATE " + line.Value));
        break;
      case tag_EXP: task->Expenses = PointDecimalOr0(line.Value); break;
      case tag_PERC: task->Progress = IntegerOr(line.Value, 0); break;
      case tag_PRIO: task->Priority = IntegerOr(line.Value, 1); break;
      case tag_AUTO:
        task->Automatic = true;
        task->AutoCode = IntegerOr(line.Value, 0);
        break;
      case tag_REC:
        task->Automatic = true;
        xrefs.RecordXref.assign(TrimText(line.Value));
        break;
      case tagREPO: xrefs.RepositoryXref.assign(TrimText(line.Value)); break;
      case tagNOTE: xrefs.NoteXrefs.push_back(ReadNote(state, task.get())); break;
      default: ReadTaskTagText(state, *task, line); break;
    }
  }
  if (owner) {
    std::string link = "<A HREF=\"UID";
    link += owner->FirstUidText();
    link += "\">";
    link += owner->FullName();
    link += "</A>";
    task->TextLines.push_back(std::move(link));
  }
  CurrentTree->Tasks.Add(task.release());
}
