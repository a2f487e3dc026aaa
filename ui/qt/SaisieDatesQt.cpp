// Period edits and read-only switch on Qt (see SaisieDatesQt.h).
#include "ui/qt/SaisieDatesQt.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFont>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include "foundation/KelMessageDlg.h"
#include "ui/SaisieDates.h"
#include "ui/qt/UtilsDiversQt.h"

namespace kel {

namespace {

// The dynamic property that marks a button as read-only: MettreEnLectureSeule writes it, the
// filter and EstEnLectureSeule read it.
constexpr const char* ProprieteLectureSeule = "kelLectureSeule";

// isHidden is true only for an edit hidden explicitly, so an edit in a window that is not yet on
// screen still counts as shown.
TEtatEditDate EtatEdit(const QLineEdit* E) {
  return TEtatEditDate{E->text().toStdString(), E->isEnabled(), !E->isHidden()};
}

// Eats the mouse and key events of a check box or radio button made read-only, so its state cannot change
// while it still looks normal.
class TFiltreLectureSeule : public QObject {
public:
  using QObject::QObject;
  // Returning true stops the event before the button sees it. Painting, focus and other events go
  // through, which keeps the normal look.
  bool eventFilter(QObject* Objet, QEvent* Event) override {
    if (!Objet->property(ProprieteLectureSeule).toBool()) return false;
    switch (Event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return true;
      default:
        return false;
    }
  }
};

// One filter serves every button. It is created on first use and never deleted, so it outlives the
// widgets it is installed on, and removeEventFilter is given the same object that was installed.
TFiltreLectureSeule& FiltreLectureSeule() {
  static auto* filtre = new TFiltreLectureSeule();
  return *filtre;
}

}  // namespace

// Copies the edits into plain states, lets the three-argument overload apply the rules, then turns
// the states it points to back into widgets. A null edit is passed on as a null state.
bool VerifierDatesSaisies(QObject* Sender, QLineEdit* EditDebut, QLineEdit* EditFin, TDateTime DateRevision,
                          TDateTime FinExercice) {
  const TEtatEditDate debut = EditDebut ? EtatEdit(EditDebut) : TEtatEditDate{};
  const TEtatEditDate fin = EditFin ? EtatEdit(EditFin) : TEtatEditDate{};
  const TEtatEditDate* pDebut = EditDebut ? &debut : nullptr;
  const TEtatEditDate* pFin = EditFin ? &fin : nullptr;
  auto* editSender = qobject_cast<QLineEdit*>(Sender);
  TEtatEditDate autre;
  const TEtatEditDate* pSender = nullptr;
  if (Sender != nullptr && Sender == EditDebut) {
    pSender = pDebut;
  } else if (Sender != nullptr && Sender == EditFin) {
    pSender = pFin;
  } else if (editSender != nullptr) {
    // A line edit outside the pair is checked through its own state, kept in a local that lives
    // until the result has been used.
    autre = EtatEdit(editSender);
    pSender = &autre;
  } else if (Sender != nullptr && (pDebut || pFin)) {
    return true;  // another control's event: no date concerned
  }

  const TVerificationDates r = VerifierDatesSaisies(pSender, pDebut, pFin);
  // Matches by address, not by content, so the pointers in the result must be among those passed
  // to the rules. A pointer that matches none gives null, and the callers below then do nothing.
  const auto widget = [&](const TEtatEditDate* e) -> QLineEdit* {
    return e == pDebut ? EditDebut : e == pFin ? EditFin : e == &autre ? editSender : nullptr;
  };
  if (!r.Resultat) {
    KelMessageDlg::Afficher(r.Message, mtWarning, mbOKSeul);
    if (QLineEdit* e = widget(r.Focus); e != nullptr && !ControleInaccessible(e)) e->setFocus();
    return false;
  }
  if (QLineEdit* e = widget(r.MettreEnEvidence)) MettreEnEvidenceDateRevision(e, DateRevision, FinExercice);
  return true;
}

void MettreEnEvidenceDateRevision(QLineEdit* Edit, TDateTime DateRevision, TDateTime FinExercice) {
  QFont police = Edit->font();
  // Starts from the edit's current font, so the family and size are kept and only the weight
  // changes.
  police.setBold(DateRevisionEnEvidence(Edit->text().toStdString(), DateRevision, FinExercice));
  Edit->setFont(police);
}

void RemplirComboDatesRevision(QComboBox* Combo, const std::vector<std::string>& Elements, int Selection) {
  Combo->clear();
  for (const std::string& e : Elements) Combo->addItem(QString::fromStdString(e));
  Combo->setCurrentIndex(Selection);
}

void MettreEnLectureSeule(bool LectureSeule, QObject* Composant) {
  if (Composant == nullptr) return;
  // The search goes down through all levels, but Composant itself is not changed. The order of the
  // casts matters: push buttons and tool buttons are also QAbstractButton, so they must be caught
  // before the last branch, and a checkable push button never gets the filter.
  for (QObject* c : Composant->findChildren<QObject*>()) {
    if (auto* e = qobject_cast<QLineEdit*>(c)) {
      e->setReadOnly(LectureSeule);
    } else if (auto* t = qobject_cast<QTextEdit*>(c)) {
      t->setReadOnly(LectureSeule);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(c)) {
      p->setReadOnly(LectureSeule);
    } else if (qobject_cast<QComboBox*>(c) != nullptr || qobject_cast<QToolButton*>(c) != nullptr) {
      static_cast<QWidget*>(c)->setEnabled(!LectureSeule);
    } else if (auto* b = qobject_cast<QPushButton*>(c)) {
      // A button without the property reads as 0 and is left as it is.
      if (b->property("Tag").toInt() != 0) b->setEnabled(!LectureSeule);
    } else if (auto* a = qobject_cast<QAbstractButton*>(c); a != nullptr && a->isCheckable()) {
      // Check boxes and radio buttons (a radio group's buttons are its children).
      a->setProperty(ProprieteLectureSeule, LectureSeule);
      // Removed first in both cases, so repeated calls with true do not stack the filter.
      a->removeEventFilter(&FiltreLectureSeule());
      if (LectureSeule) a->installEventFilter(&FiltreLectureSeule());
    }
  }
}

// Reads the mark set on checkable buttons only; an edit made read-only or a disabled combo box
// gives false here.
bool EstEnLectureSeule(const QObject* Controle) {
  return Controle != nullptr && Controle->property(ProprieteLectureSeule).toBool();
}

}  // namespace kel
