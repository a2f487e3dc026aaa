// The period edits and read-only switch of the forms on Qt: the check of one date edit or of a start and end
// pair (rules in ui/SaisieDates.h), the bold of the revision date, the list of revision dates, and a whole
// form made read-only. Main thread.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QObject>

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The rules of VerifierDatesSaisies on the edits (either may be null; Sender null, one of them or another
// control): on false the warning is shown and the edit under test takes the focus unless it cannot be
// reached; on true the end edit's revision-date bold is updated.
bool VerifierDatesSaisies(QObject* Sender, QLineEdit* EditDebut, QLineEdit* EditFin, TDateTime DateRevision,
                          TDateTime FinExercice);
// The edit's font is bold when its date is the revision date and not the end of the exercise.
void MettreEnEvidenceDateRevision(QLineEdit* Edit, TDateTime DateRevision, TDateTime FinExercice);
// The items of the revision-date list (ListeDatesRevision of the dossier) with one selected.
void RemplirComboDatesRevision(QComboBox* Combo, const std::vector<std::string>& Elements, int Selection);

// Every control under Composant: edits, text edits, check boxes and radio buttons become read-only (the
// last two through a filter of mouse and keys, Qt having no such flag); combo boxes and tool buttons are
// disabled; push buttons whose "Tag" property is not 0 are disabled. LectureSeule false undoes it.
void MettreEnLectureSeule(bool LectureSeule, QObject* Composant);
// Whether the read-only filter is on a check box or radio button.
bool EstEnLectureSeule(const QObject* Controle);

}  // namespace kel
