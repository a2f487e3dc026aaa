// The entry of one accrued bank charge (see F_AsAgiosAPayerSaisie.h).
#include "yearend/bankcharges/qt/F_AsAgiosAPayerSaisie.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <memory>

#include "accounting/ValeursRevision.h"
#include "accounting/qt/ChoixTauxTVA.h"
#include "accounting/qt/F_Compte.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/BoutonFiche.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/RangeeSaisie.h"

namespace kel {

namespace {

QString QAg(const std::string& s) { return QString::fromStdString(s); }
// Trimming makes an account typed as blanks read as empty, and keeps stray spaces out of the
// stored codes and the ranges.
std::string SAg(const QString& s) { return Trim(s.toStdString()); }
// Upper bound of an account range: the root padded with 'z' to 13 characters, the longest account
// the edits accept. "661" gets ten of them, so it sorts after any account of digits starting with
// 661. The size test keeps the unsigned subtraction from wrapping on a longer root, which comes
// back unchanged.
std::string FinRacineAg(const std::string& R) { return R + std::string(13 > R.size() ? 13 - R.size() : 0, 'z'); }


}  // namespace

TFormAsAgiosAPayerSaisie::TFormAsAgiosAPayerSaisie(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsAgiosAPayerSaisie");
  // Creates the edit and, through the reference, its label, so both exist before the layout rows
  // below take them.
  const auto compte = [this](const char* Nom, QLabel*& Label) {
    auto* e = new QLineEdit(this);
    e->setObjectName(Nom);
    e->setMaxLength(13);
    Label = new QLabel(this);
    return e;
  };
  EditCptHT = compte("EditCptHT", LabelCptHT);
  BtnCptHT = BoutonFiche(this, "BtnCptHT", "...");
  MenuCptHT = new QMenu(BtnCptHT);
  ActionComptesUtilises = MenuCptHT->addAction(QString::fromUtf8("Comptes déjà utilisés..."));
  ActionAutresComptes = MenuCptHT->addAction("Autres comptes...");
  BtnCptHT->setMenu(MenuCptHT);
  EditCptTVA = compte("EditCptTVA", LabelCptTVA);
  BtnCptTVA = BoutonFiche(this, "BtnCptTVA", "...");
  EditCptDeb = compte("EditCptDeb", LabelCptDeb);
  BtnCptDeb = BoutonFiche(this, "BtnCptDeb", "...");
  EditLibelle = new QLineEdit(this);
  EditLibelle->setObjectName("EditLibelle");
  EditLibelle->setMaxLength(50);
  EditMontant = new TEditMonnaie(this);
  EditMontant->setObjectName("EditMontant");
  EditTaux = new TEditMonnaie(this);
  EditTaux->setObjectName("EditTaux");
  BtnTaux = BoutonFiche(this, "BtnTaux", "...");
  EditTVA = new TEditMonnaie(this);
  EditTVA->setObjectName("EditTVA");
  // VAT and total are results: Afficher and Calculer write them, and Lire recomputes them instead
  // of reading them back.
  EditTVA->setReadOnly(true);
  EditTTC = new TEditMonnaie(this);
  EditTTC->setObjectName("EditTTC");
  EditTTC->setReadOnly(true);
  BtnOK = BoutonFiche(this, "BtnOK", "&OK");
  BtnAnnuler = BoutonFiche(this, "BtnAnnuler", "A&nnuler");
  // A store that refuses the row: its error shown, the window left open.
  connect(BtnOK, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      if (Valider()) done(mrOk);
    });
  });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // editingFinished comes from typing, not from setText, so the code paths that fill this edit set
  // the label themselves.
  connect(EditCptHT, &QLineEdit::editingFinished, this, [this] { LabelCptHT->setText(QAg(LibelleCompte(SAg(EditCptHT->text())))); });
  connect(ActionComptesUtilises, &QAction::triggered, this, [this] {
    std::vector<std::string> filtre;
    // One "low;high" range per account already charged: 66160000 gives "66160000;66160000zzzzz".
    for (const std::string& c : ComptesUtilisesAgio(FTypeAgio)) filtre.push_back(c + ";" + FinRacineAg(c));
    std::string cpt, lib;
    if (!filtre.empty() && AfficherPlanComptable(SAg(EditCptHT->text()), filtre, cpt, lib)) {
      EditCptHT->setText(QAg(cpt));
      LabelCptHT->setText(QAg(lib));
    }
  });
  connect(ActionAutresComptes, &QAction::triggered, this, [this] {
    const std::string racine = FTypeAgio == taInteret ? "661" : "627";
    Choisir(EditCptHT, LabelCptHT, {racine, FinRacineAg(racine)});
  });
  connect(BtnCptTVA, &QPushButton::clicked, this, [this] {
    const std::string racine = RacineParametreAgio("AGIOS_PARAM_TVA");
    // Without a configured root the filter stays empty and Choisir offers the chart without a
    // range.
    Choisir(EditCptTVA, LabelCptTVA, racine.empty() ? std::vector<std::string>{} : std::vector<std::string>{racine, FinRacineAg(racine)});
  });
  connect(BtnCptDeb, &QPushButton::clicked, this, [this] {
    const std::string racine = RacineParametreAgio("AGIOS_PARAM_APAYER");
    Choisir(EditCptDeb, LabelCptDeb, racine.empty() ? std::vector<std::string>{} : std::vector<std::string>{racine, FinRacineAg(racine)});
  });
  connect(BtnTaux, &QPushButton::clicked, this, [this] {
    const std::optional<QString> taux = ChoisirTauxTVADossier(this);
    // No rate chosen leaves the current rate and the totals as they are.
    if (!taux) return;
    EditTaux->setText(*taux);
    // Setting the text raises no focus or key event on the rate, so the totals are refreshed here.
    Calculer();
    BtnOK->setFocus();
  });
  auto* f = new QFormLayout;
  f->addRow(QString::fromUtf8("Compte à débiter HT"), RangeeSaisie(EditCptHT, BtnCptHT, LabelCptHT));
  f->addRow("Compte de TVA", RangeeSaisie(EditCptTVA, BtnCptTVA, LabelCptTVA));
  f->addRow(QString::fromUtf8("Compte de régularisation TTC"), RangeeSaisie(EditCptDeb, BtnCptDeb, LabelCptDeb));
  f->addRow(QString::fromUtf8("Libellé écriture"), EditLibelle);
  f->addRow("Montant HT", EditMontant);
  f->addRow("Taux TVA", RangeeSaisie(EditTaux, BtnTaux, nullptr));
  f->addRow("TVA", EditTVA);
  f->addRow("TTC", EditTTC);
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(BtnOK);
  b->addWidget(BtnAnnuler);
  auto* l = new QVBoxLayout(this);
  l->addLayout(f);
  l->addLayout(b);
  // The amount and the rate are the two typed inputs of the VAT calculation, hence the only edits
  // watched by eventFilter.
  for (QWidget* w : std::initializer_list<QWidget*>{EditMontant, EditTaux}) w->installEventFilter(this);
  ApresCreation();
}

bool TFormAsAgiosAPayerSaisie::AfficherFeuille(int32_t AgioCode) {
  setWindowTitle(FTypeAgio == taService ? "Services bancaires" : QString::fromUtf8("Intérêts de découvert"));
  FAgio = AgioCode > 0 ? LireAgio(AgioCode) : TAgio();
  // A code still 0, whether asked for or left by the load, means a new row, built from the prefill
  // fields.
  if (FAgio.Code == 0) FAgio = NouvelAgio(FTypeAgio, FCompteHT, FLibelleEcr, FMontant, FTauxTVA);
  // The window's kind wins over the loaded row's, so that title, account ranges and stored type
  // agree.
  FAgio.Type = FTypeAgio;
  // The prefill serves one opening: cleared here, it cannot leak into the next new row entered
  // with the same window.
  FCompteHT.clear();
  FLibelleEcr.clear();
  FMontant = FTauxTVA = Currency();
  Afficher(FAgio);
  ActionComptesUtilises->setEnabled(!ComptesUtilisesAgio(FTypeAgio).empty());
  EditCptHT->setFocus();
  return ExecuterModal(*this) == mrOk;
}

// The charged account's label comes with the row; the other two are looked up, and an empty
// account skips the lookup.
void TFormAsAgiosAPayerSaisie::Afficher(const TAgio& A) {
  EditCptHT->setText(QAg(A.CptBQ));
  LabelCptHT->setText(QAg(A.LibCptBQ));
  EditCptTVA->setText(QAg(A.CptTVA));
  LabelCptTVA->setText(A.CptTVA.empty() ? QString() : QAg(LibelleCompte(A.CptTVA)));
  EditCptDeb->setText(QAg(A.CptDeb));
  LabelCptDeb->setText(A.CptDeb.empty() ? QString() : QAg(LibelleCompte(A.CptDeb)));
  EditLibelle->setText(QAg(A.LibEcr));
  EditMontant->SetMontant(A.HT);
  EditTaux->SetMontant(A.Taux);
  EditTVA->SetMontant(A.TVA);
  EditTTC->SetMontant(A.TTC);
}

TAgio TFormAsAgiosAPayerSaisie::Lire() const {
  // Starting from the current row keeps its code, its type and whatever has no edit here; a row
  // rebuilt from the edits alone would lose its code and be stored as a new one.
  TAgio a = FAgio;
  a.CptBQ = SAg(EditCptHT->text());
  a.LibCptBQ = LabelCptHT->text().toStdString();
  a.CptTVA = SAg(EditCptTVA->text());
  a.CptDeb = SAg(EditCptDeb->text());
  a.LibEcr = EditLibelle->text().toStdString();
  a.HT = EditMontant->MontantEnCoursSaisie();
  a.Taux = EditTaux->MontantEnCoursSaisie();
  CalculerAgio(a);
  return a;
}

void TFormAsAgiosAPayerSaisie::Calculer() {
  // Recomputes from what the edits hold now: 12,5 at 20 shows 2,5 of VAT and a total of 15.
  const TAgio a = Lire();
  EditTVA->SetMontant(a.TVA);
  EditTTC->SetMontant(a.TTC);
}

void TFormAsAgiosAPayerSaisie::Choisir(QLineEdit* Edit, QLabel* Label, const std::vector<std::string>& Filtre) {
  std::string cpt, lib;
  // Exactly two elements are the low and high bounds of a range; any other size opens the whole
  // chart. Edit and label change together, and only when an account was chosen.
  const bool choisi = Filtre.size() == 2 ? AfficherPlanComptable(SAg(Edit->text()), Filtre[0], Filtre[1], cpt, lib)
                                         : AfficherPlanComptable(SAg(Edit->text()), cpt, lib);
  if (choisi) {
    Edit->setText(QAg(cpt));
    Label->setText(QAg(lib));
  }
}

bool TFormAsAgiosAPayerSaisie::Valider() {
  const TAgio a = Lire();
  const auto points = PointsAgio(a);
  if (!points.empty()) {
    KelMessageDlg::Afficher(MessagePointsAgio(points), mtWarning, mbOKSeul);
    // The message lists every failing point, but the focus goes to the first one; a key other than
    // the four tested here falls to the rate.
    const std::string& c = points.front().first;
    (c == "CptBQ" ? EditCptHT : c == "CptTVA" ? EditCptTVA : c == "CptDeb" ? EditCptDeb : c == "LibEcr" ? EditLibelle
                                                                                                   : static_cast<QLineEdit*>(EditTaux))
        ->setFocus();
    return false;
  }
  FAgio = a;
  // The store returns the row's code, which CodeEnregistre then gives to the caller. If it throws,
  // the code keeps its former value, so a second "&OK" on a new row still inserts it.
  FAgio.Code = EnregistrerAgio(a);
  return true;
}

// Runs before the edit itself handles the event. Leaving the field recalculates and lets the event
// continue; Enter, from the main keys or the keypad, recalculates and moves from amount to rate,
// then to "&OK".
bool TFormAsAgiosAPayerSaisie::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::FocusOut) {
    Calculer();
  } else if (Event->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(Event)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      Calculer();
      (Objet == EditMontant ? static_cast<QWidget*>(EditTaux) : BtnOK)->setFocus();
      // Consumes the key, so that Enter only moves the focus and does not reach the edit or the
      // window, where it could trigger a button.
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
