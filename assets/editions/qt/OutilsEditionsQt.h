// What the fixed-asset editions' windows share: text conversions, their edits, boxes and "..." buttons, the
// range controls as the selection bounds drive them, the statement forms' settings, and the waiting window around
// a long treatment.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <exception>
#include <functional>
#include <string>

#include "assets/engine/U_UtilsImmo.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/TAttente.h"

namespace kel::editionsqt {

inline QString Q(const std::string& S) { return QString::fromStdString(S); }
inline std::string S(const QString& Q) { return Q.toStdString(); }

// What ActiverBornesSelection drives of an edit or a button.
class TBorneQt : public IControleBorne {
public:
  explicit TBorneQt(QWidget* W) : FW(W) {}
  void SetActif(bool Actif) override { FW->setEnabled(Actif); }
  void SetTexte(const std::string& Texte) override {
    if (auto* e = qobject_cast<QLineEdit*>(FW)) e->setText(Q(Texte));
  }
  void DonnerFocus() override { FW->setFocus(); }

private:
  QWidget* FW;
};

inline QLineEdit* Edit(QWidget* Parent, const char* Nom, int Longueur, bool Majuscules) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Nom);
  if (Longueur > 0) e->setMaxLength(Longueur);
  if (Majuscules)
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& T) {
      if (T != T.toUpper()) {
        const int p = e->cursorPosition();
        e->setText(T.toUpper());
        e->setCursorPosition(p);
      }
    });
  return e;
}
inline QLineEdit* EditDate(QWidget* Parent, const char* Nom) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Nom);
  e->setInputMask("99/99/0000; ");
  return e;
}
// A button's action: an error is shown and the window stays (a refusal already said, EAbort, shows nothing), as
// nothing may leave a click handler.
template <typename F> bool ExecuterAction(F&& Action) {
  try {
    Action();
    return true;
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
  return false;
}

// The date typed in a date edit, 0 when it is none.
inline TDateTime DateSaisie(const QLineEdit* E) {
  TDateTime d = 0;
  return TryStrToDate(Trim(S(E->text())), d) ? d : 0;
}
// The two date edits as the "every date" box says: ticked, emptied and disabled; unticked, enabled, the first
// one given the focus.
inline void ActiverDatesSaisies(const QCheckBox* Toutes, QLineEdit* Debut, QLineEdit* Fin) {
  const bool toutes = Toutes->isChecked();
  Debut->setEnabled(!toutes), Fin->setEnabled(!toutes);
  if (toutes) {
    Debut->clear(), Fin->clear();
  } else {
    Debut->setFocus();
  }
}
inline QToolButton* Choix(QWidget* Parent, const char* Nom) {
  auto* b = new QToolButton(Parent);
  b->setObjectName(Nom);
  b->setText("...");
  return b;
}
inline QCheckBox* Case(QWidget* Parent, const char* Nom, const char* Texte, bool Cochee) {
  auto* c = new QCheckBox(QString::fromUtf8(Texte), Parent);
  c->setObjectName(Nom);
  c->setChecked(Cochee);
  return c;
}
// A dates group box's widgets: the "every date" box's name and caption, the two edits' names and labels.
struct TGroupeDates {
  const char *NomCase, *TexteCase, *NomDebut, *LibelleDebut, *NomFin, *LibelleFin;
};
// A dates group box, a child of Parent, in a row: the "every date" box (ticked), then each date edit after its label.
inline QGroupBox* GroupeDates(QWidget* Parent, QCheckBox*& Toutes, QLineEdit*& Debut, QLineEdit*& Fin, const TGroupeDates& D) {
  auto* dates = new QGroupBox(Parent);
  auto* gd = new QHBoxLayout(dates);
  Toutes = Case(dates, D.NomCase, D.TexteCase, true);
  Debut = EditDate(dates, D.NomDebut);
  Fin = EditDate(dates, D.NomFin);
  gd->addWidget(Toutes);
  gd->addWidget(new QLabel(QString::fromUtf8(D.LibelleDebut), dates)), gd->addWidget(Debut);
  gd->addWidget(new QLabel(QString::fromUtf8(D.LibelleFin), dates)), gd->addWidget(Fin);
  return dates;
}
// The acquisition dates' group box, the edits labelled LibelleDebut and LibelleFin.
inline QGroupBox* GroupeDatesAcquisition(QWidget* Parent, QCheckBox*& Toutes, QLineEdit*& Debut, QLineEdit*& Fin,
                                         const char* LibelleDebut, const char* LibelleFin) {
  return GroupeDates(Parent, Toutes, Debut, Fin,
                     {"CheckBoxDate", "Toutes les dates d'acquisition", "MaskEditDateDebut", LibelleDebut, "MaskEditDateFin",
                      LibelleFin});
}

// A statement form as the fixed-asset editions set it: its function code, no automatic header, the amounts too
// wide for their label shrunk, Rapport its report.
inline void PreparerFormeEdition(TFicheBDDEdition& Forme, const char* FctCode, TQuickRep& Rapport) {
  Forme.FctCode = FctCode;
  Forme.EnteteAuto = false;
  Forme.GestionMilliard = true;
  Forme.DefinirQuickRep(Rapport);
}

// Traitement run behind the waiting window "Patientez...", Texte shown until it says otherwise.
inline void Patienter(const char* Texte, std::function<void(TAttente*)> Traitement) {
  TAttente attente;
  attente.SetTitre("Patientez...");
  attente.SetTexte(Texte);
  attente.SurTraitement = std::move(Traitement);
  attente.Executer();
}

// The lines Compter prepares behind the waiting window, "Traitement en cours..."; false when it prepares none,
// after the warning to change the selection when Messages.
inline bool PreparerLignesEdition(bool Messages, const std::function<int32_t()>& Compter) {
  int32_t lignes = 0;
  Patienter("Traitement en cours...", [&](TAttente*) { lignes = Compter(); });
  if (lignes != 0) return true;
  if (Messages)
    KelMessageDlg::Afficher("Il n'existe aucun enregistrement correspondant à ces critères,\rveuillez modifier votre sélection !",
                            mtWarning, mbOKSeul);
  return false;
}

}  // namespace kel::editionsqt
