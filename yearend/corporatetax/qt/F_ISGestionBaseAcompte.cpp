// The bases of the instalments (see F_ISGestionBaseAcompte.h).
#include "yearend/corporatetax/qt/F_ISGestionBaseAcompte.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/instalments/GenerationAcompteIS.h"

namespace kel {

namespace {

// A date mask's text: empty when nothing was typed.
std::string TexteDate(const QLineEdit* E) {
  const std::string t = E->text().toStdString();
  // The mask keeps its two separators in text() even when no digit is typed, so a bare "//" counts
  // as empty. A partly typed date is returned as it stands, for DateCorrecte to judge.
  return Trim(t) == "//" || Trim(t).empty() ? std::string() : t;
}
// The amount of an edit as committed, the one being typed in first. The edits show cents only: an amount left as
// given, or typed back as shown, keeps the decimals it was given.
Currency MontantSaisi(TEditMonnaie* E) {
  // Closing the window from its frame leaves the focus in the edit, so no focus-out has committed
  // the typed text when the bases are collected.
  if (E->hasFocus()) E->Valider();
  // A base given as 1000.256 and left alone comes back as 1000.256, so opening and closing the
  // window does not round what is stored.
  return E->MontantChange() ? E->Montant() : E->MontantDonne();
}
// An empty date counts as correct, since a column without amounts may leave its dates blank.
// Whether a date is required is decided in OnCloseQuery, from the amounts.
bool DateCorrecte(const QLineEdit* E) {
  const std::string t = TexteDate(E);
  TDateTime d = 0;
  return t.empty() || TryStrToDate(t, d);
}

}  // namespace

// Only builds the widgets and installs the closing handler. The stored bases are read by showEvent
// at the first show and written back by OnCloseQuery; Fermer has no saving code of its own.
TFormISGestionBaseAcompte::TFormISGestionBaseAcompte(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormISGestionBaseAcompte");
  setWindowTitle(QString::fromUtf8("Gestion des acomptes impôt société"));
  auto* principal = new QVBoxLayout(this);
  auto* grille = new QGridLayout();
  principal->addLayout(grille);
  const auto date = [this](const char* Nom) {
    auto* e = new QLineEdit(this);
    e->setObjectName(Nom);
    // In a Qt mask, 0 permits a digit without requiring it, so the field can be left blank or half
    // filled and has to be checked afterwards.
    e->setInputMask("00/00/0000;_");
    e->installEventFilter(this);
    return e;
  };
  const auto montant = [this](const char* Nom) {
    auto* e = new TEditMonnaie(this);
    e->setObjectName(Nom);
    e->setMaxLength(15);
    e->SetMontant(Currency());
    return e;
  };
  MaskEditNM1Debut = date("MaskEditNM1Debut");
  MaskEditNM1Fin = date("MaskEditNM1Fin");
  MaskEditNM2Debut = date("MaskEditNM2Debut");
  MaskEditNM2Fin = date("MaskEditNM2Fin");
  EditMonnaieNM1TR = montant("EditMonnaieNM1TR");
  EditMonnaieNM1TN = montant("EditMonnaieNM1TN");
  EditMonnaieNM2TR = montant("EditMonnaieNM2TR");
  EditMonnaieNM2TN = montant("EditMonnaieNM2TN");
  const auto texte = [this](const char* T) { return new QLabel(QString::fromUtf8(T), this); };
  grille->addWidget(texte("N-1"), 0, 1);
  grille->addWidget(texte("N-2"), 0, 2);
  // Each row: its title, then the N-1 and N-2 values.
  const std::tuple<const char*, QWidget*, QWidget*> lignes[] = {{"Exercice impôt société", MaskEditNM1Debut, MaskEditNM2Debut},
                                                                {"au", MaskEditNM1Fin, MaskEditNM2Fin},
                                                                {"Taux réduit", EditMonnaieNM1TR, EditMonnaieNM2TR},
                                                                {"Taux normal", EditMonnaieNM1TN, EditMonnaieNM2TN}};
  // Row 0 holds the N-1 and N-2 headings. The increment sits in the last of the three calls below,
  // so a title and its two values share one row.
  int ligne = 1;
  for (const auto& [titre, nm1, nm2] : lignes) {
    grille->addWidget(texte(titre), ligne, 0);
    grille->addWidget(nm1, ligne, 1);
    grille->addWidget(nm2, ligne++, 2);
  }
  BitBtnFermer = new QPushButton(QString::fromUtf8("&Fermer"), this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  // Keeps Enter in an edit from pressing this button as the default one, which would close the
  // window.
  BitBtnFermer->setAutoDefault(false);
  principal->addWidget(BitBtnFermer, 0, Qt::AlignRight);
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });

  // Both columns are checked and gathered before anything is written, so a refusal on N-2 leaves
  // N-1 unsaved as well.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& PeutFermer) {
    // Before the first show the fields are still blank and zero; writing them would overwrite the
    // stored bases.
    if (!FCharge) return;
    const struct {
      QLineEdit *Debut, *Fin;
      TEditMonnaie *TR, *TN;
    } colonnes[] = {{MaskEditNM1Debut, MaskEditNM1Fin, EditMonnaieNM1TR, EditMonnaieNM1TN},
                    {MaskEditNM2Debut, MaskEditNM2Fin, EditMonnaieNM2TR, EditMonnaieNM2TN}};
    TBasesAcomptesIS b;
    // Index 0 is N-1 and index 1 is N-2, the same order as in showEvent.
    for (int i = 0; i < 2; ++i) {
      const auto& c = colonnes[i];
      b.TauxReduit[i] = MontantSaisi(c.TR);
      b.TauxNormal[i] = MontantSaisi(c.TN);
      // The edit to send the user back to, whatever the reason; null means the column is accepted.
      QLineEdit* vide = nullptr;
      // One non-zero amount makes both dates compulsory, the start being tested first. With 5000
      // at the reduced rate, a start of 01/01/2023 and no end, vide is the end date.
      if (b.TauxReduit[i] != Currency() || b.TauxNormal[i] != Currency())
        vide = TexteDate(c.Debut).empty() ? c.Debut : (TexteDate(c.Fin).empty() ? c.Fin : nullptr);
      // Validity is tested only when no required date is missing, so one attempt to close shows
      // one date message at most. If the start proves correct, the end is the wrong one.
      if (vide == nullptr && (!DateCorrecte(c.Debut) || !DateCorrecte(c.Fin))) {
        KelMessageDlg::Afficher("La date est incorrecte !", mtInformation, mbOKSeul);
        vide = DateCorrecte(c.Debut) ? c.Fin : c.Debut;
      } else if (vide != nullptr) {
        KelMessageDlg::Afficher("Il y a un montant présent, la date ne peux pas être vide !", mtInformation, mbOKSeul);
      }
      if (vide != nullptr) {
        vide->setFocus();
        PeutFermer = false;
        return;
      }
      // Reached only when each date is blank or valid; a blank one is passed as an empty string,
      // not as the bare separators.
      b.Debut[i] = TexteDate(c.Debut);
      b.Fin[i] = TexteDate(c.Fin);
    }
    try {
      EcrireBasesAcomptesIS(b);
    } catch (const EGestion& E) {
      // A failed write is reported without touching PeutFermer, so it does not hold the window
      // open.
      KelMessageDlg::Afficher(E.what(), mtWarning, mbOKSeul);
    }
  };
}

void TFormISGestionBaseAcompte::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  // Loading once only keeps what has been typed if the window is hidden and shown again.
  if (FCharge) return;
  const TBasesAcomptesIS b = LireBasesAcomptesIS();
  MaskEditNM1Debut->setText(QString::fromStdString(b.Debut[0]));
  MaskEditNM1Fin->setText(QString::fromStdString(b.Fin[0]));
  MaskEditNM2Debut->setText(QString::fromStdString(b.Debut[1]));
  MaskEditNM2Fin->setText(QString::fromStdString(b.Fin[1]));
  EditMonnaieNM1TR->SetMontant(b.TauxReduit[0]);
  EditMonnaieNM1TN->SetMontant(b.TauxNormal[0]);
  EditMonnaieNM2TR->SetMontant(b.TauxReduit[1]);
  EditMonnaieNM2TN->SetMontant(b.TauxNormal[1]);
  // Set last, because it switches on both the date check in eventFilter and the writing at
  // closing, which must not act on fields not yet filled.
  FCharge = true;
}

// Only the date edits have this filter installed by this class. The event is passed on to the base
// filter in each case, after the check.
bool TFormISGestionBaseAcompte::eventFilter(QObject* Objet, QEvent* Event) {
  // Leaving a date that is not one: told, and back to it. The window losing its activation (another window, a
  // message shown) does not leave the field.
  const auto raison = Event->type() == QEvent::FocusOut ? static_cast<QFocusEvent*>(Event)->reason() : Qt::OtherFocusReason;
  // FCharge and isVisible leave out focus changes that happen before the bases are loaded or once
  // the window is hidden.
  if (Event->type() == QEvent::FocusOut && raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason && FCharge &&
      isVisible()) {
    auto* e = qobject_cast<QLineEdit*>(Objet);
    if (e != nullptr && !DateCorrecte(e)) {
      KelMessageDlg::Afficher("La date est incorrecte !", mtInformation, mbOKSeul);
      // Qt is still moving the focus to the next widget here, so the return waits for the event
      // loop. With the edit as context, the call is dropped if the edit is destroyed first.
      QTimer::singleShot(0, e, [e] { e->setFocus(); });
    }
  }
  return TKELForm::eventFilter(Objet, Event);
}

}  // namespace kel
