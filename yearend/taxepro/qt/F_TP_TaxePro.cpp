// The windows of the business and land tax tool (see F_TP_TaxePro.h).
#include "yearend/taxepro/qt/F_TP_TaxePro.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>

#include "accounting/ValeursRevision.h"
#include "assets/yearend/OutilsCloture.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/FormIntErreurs.h"
#include "ui/TAttente.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/ChoixEnreg.h"
#include "foundation/KELListes.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"
#include "yearend/framework/AnaCptCharge.h"
#include "yearend/framework/qt/F_ORI_AnaCptCharge.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"
#include "yearend/taxepro/qt/F_EditionTaxePro.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Format.h"
#include "reports/ChampDynamiqueDossier.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "reports/U_ChargerVRE.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

namespace {

// Takes std::string text as UTF-8, the encoding the accented captions in this file are passed in.
// Reading goes through c_str, so a text with an embedded null character is cut there.
QString U(const std::string& Texte) { return QString::fromUtf8(Texte.c_str()); }
QString Montant(Currency M) { return U(KELFormater::Nombre(M, ktcMonnetaire)); }
// The one name serves twice: Surligner stores it as a property on the edit and turns it into the
// background colour, and DejaPayeSurligne compares the property with it. Changing it in one place
// alone would break that test.
constexpr const char* CouleurEcart = "JAUNE_VR";

// Without setAutoDefault(false), Qt would let Enter in an edit press one of a dialog's buttons.
// With a null Ligne the button is created but placed nowhere, and the caller must add it to a
// layout itself.
QPushButton* Bouton(const char* Texte, const char* Nom, QWidget* Parent, QBoxLayout* Ligne) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  b->setAutoDefault(false);
  if (Ligne) Ligne->addWidget(b);
  return b;
}

TEditMonnaie* EditMontant(const char* Nom, QWidget* Parent) {
  auto* e = new TEditMonnaie(Parent);
  e->setObjectName(Nom);
  e->SetVideAZero(true);
  e->setMaxLength(12);
  return e;
}

}  // namespace

// ---- Detail -----------------------------------------------------------------------------------------------------

void TEditNbMois::fixup(QString& Texte) const {
  // An emptied box becomes 0 months, which the 0 to 99 range accepts. Left to QSpinBox, clearing
  // it would bring back the previous value, and the user could not enter zero by deleting the
  // text.
  if (Texte.trimmed().isEmpty()) Texte = QStringLiteral("0");
  else QSpinBox::fixup(Texte);
}

// The window is built once by the main window and reused for each establishment. It keeps a
// reference to that main window, from which it takes the tool's mode and the current row, so it
// must not outlive it.
TFormTP_DetailEtab::TFormTP_DetailEtab(TFormTP_TaxePro& Principale) : TFicheBDD(&Principale), FPrincipale(Principale) {
  setObjectName("FormTP_DetailEtab");
  auto* principal = new QVBoxLayout(this);
  auto* entete = new QHBoxLayout;
  entete->addWidget(new QLabel(U("Etablissement"), this));
  StaticTextEtaCode = new QLabel(this);
  StaticTextEtaCode->setObjectName("StaticTextEtaCode");
  StaticTextEtaCode->setFrameShape(QFrame::Box);
  DBTextTP_ETA_RS = new QLabel(this);
  DBTextTP_ETA_RS->setObjectName("DBTextTP_ETA_RS");
  entete->addWidget(StaticTextEtaCode);
  entete->addWidget(DBTextTP_ETA_RS, 1);
  BitBtnPremier = Bouton("|<", "BitBtnPremier", this, entete);
  BitBtnPrecedent = Bouton("<", "BitBtnPrecedent", this, entete);
  BitBtnSuivant = Bouton(">", "BitBtnSuivant", this, entete);
  BitBtnDernier = Bouton(">|", "BitBtnDernier", this, entete);
  principal->addLayout(entete);

  // Column 1 of the grid holds year N and column 3 year N-1, with columns 2 and 4 left for the
  // "..." buttons beside them. Controls shared by both years, such as the account, sit in column
  // 1.
  auto* g = new QGridLayout;
  const auto label = [&](const char* Texte, const char* Nom = nullptr) {
    auto* l = new QLabel(U(Texte), this);
    if (Nom) l->setObjectName(Nom);
    return l;
  };
  const auto montant = [&](const char* Nom) {
    auto* l = new QLabel(this);
    l->setObjectName(Nom);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  LabelN = label("", "LabelN");
  LabelN_1 = label("", "LabelN_1");
  g->addWidget(LabelN, 0, 1);
  g->addWidget(LabelN_1, 0, 3);
  DBEditMonnaieTP_MT_N = EditMontant("DBEditMonnaieTP_MT_N", this);
  DBEditMonnaieTP_MT_N_1 = EditMontant("DBEditMonnaieTP_MT_N_1", this);
  g->addWidget(label("Montant total", "LabelMtTPTotal"), 1, 0);
  g->addWidget(DBEditMonnaieTP_MT_N, 1, 1);
  g->addWidget(DBEditMonnaieTP_MT_N_1, 1, 3);
  LabelProratise = label("Proratisé sur", "LabelProratise");
  EditNbMois = new TEditNbMois(this);
  EditNbMois->setObjectName("EditNbMois");
  EditNbMois->setRange(0, 99);
  // Set before valueChanged is connected below, so this first value starts no calculation while
  // the window is still being built.
  EditNbMois->setValue(12);
  Label2 = label("/ 12 mois", "Label2");
  auto* mois = new QHBoxLayout;
  mois->addWidget(EditNbMois);
  mois->addWidget(Label2);
  g->addWidget(LabelProratise, 2, 0);
  g->addLayout(mois, 2, 1);
  LabelMonnaiePartExo = montant("LabelMonnaiePartExo");
  g->addWidget(label("Part à rattacher à l'exercice", "LabelPartRatEx"), 3, 0);
  g->addWidget(LabelMonnaiePartExo, 3, 1);
  LabelAcAnt = label("Acompte antérieur", "LabelAcAnt");
  DBEditMonnaieTP_ACOMPTE = EditMontant("DBEditMonnaieTP_ACOMPTE", this);
  g->addWidget(LabelAcAnt, 4, 0);
  // The earlier instalment goes in the N-1 column, and ActiverN_1 accordingly enables or greys it
  // with the other N-1 edits.
  g->addWidget(DBEditMonnaieTP_ACOMPTE, 4, 3);
  DBEditMonnaieTP_DEJ_PAY_N = EditMontant("DBEditMonnaieTP_DEJ_PAY_N", this);
  DBEditMonnaieTP_DEJ_PAY_N_1 = EditMontant("DBEditMonnaieTP_DEJ_PAY_N_1", this);
  BitBtnDejPayN = Bouton("...", "BitBtnDejPayN", this, nullptr);
  BitBtnDejPayN_1 = Bouton("...", "BitBtnDejPayN_1", this, nullptr);
  g->addWidget(label("Déjà payé", "LabelDejaPayer"), 5, 0);
  g->addWidget(DBEditMonnaieTP_DEJ_PAY_N, 5, 1);
  g->addWidget(BitBtnDejPayN, 5, 2);
  g->addWidget(DBEditMonnaieTP_DEJ_PAY_N_1, 5, 3);
  g->addWidget(BitBtnDejPayN_1, 5, 4);
  LabelMonnaieAPayerN = montant("LabelMonnaieAPayerN");
  LabelMonnaieAPayerN_1 = montant("LabelMonnaieAPayerN_1");
  g->addWidget(label("A payer", "LabelAPayer"), 6, 0);
  g->addWidget(LabelMonnaieAPayerN, 6, 1);
  g->addWidget(LabelMonnaieAPayerN_1, 6, 3);
  LabelMonnaieConsAvaN = montant("LabelMonnaieConsAvaN");
  LabelMonnaieConsAvaN_1 = montant("LabelMonnaieConsAvaN_1");
  g->addWidget(label("Constaté d'avance", "LabelConstAva"), 7, 0);
  g->addWidget(LabelMonnaieConsAvaN, 7, 1);
  g->addWidget(LabelMonnaieConsAvaN_1, 7, 3);
  EditCompteChg = new QLineEdit(this);
  EditCompteChg->setObjectName("EditCompteChg");
  // The account can't be typed: its text comes from Afficher or from the choice in
  // CompteChargeClick, which also sets FCompteChoisi so that the choice gets stored.
  EditCompteChg->setReadOnly(true);
  BitBtnCptChg = Bouton("...", "BitBtnCptChg", this, nullptr);
  g->addWidget(label("Compte à imputer", "LabelCptImpute"), 8, 0);
  g->addWidget(EditCompteChg, 8, 1);
  g->addWidget(BitBtnCptChg, 8, 2);
  principal->addLayout(g);
  auto* bas = new QHBoxLayout;
  BitBtnEdition = Bouton("&Edition...", "BitBtnEdition", this, bas);
  bas->addStretch();
  BitBtnFermer = Bouton("&Fermer", "BitBtnFermer", this, bas);
  principal->addLayout(bas);

  // Turns a lambda that takes the window into a slot run through ExecuterActionFenetre. The
  // lambdas capture nothing and receive the window as their argument, so one wrapper fits them
  // all.
  const auto action = [this](auto F) { return [this, F] { ExecuterActionFenetre([this, F] { F(this); }); }; };
  // editingFinished comes on Enter and on loss of focus, so there is no save button. It can come
  // with nothing changed, which Enregistrer detects before it writes. The results are then
  // recomputed.
  for (TEditMonnaie* e : {DBEditMonnaieTP_MT_N, DBEditMonnaieTP_MT_N_1, DBEditMonnaieTP_ACOMPTE})
    connect(e, &QLineEdit::editingFinished, this, action([](TFormTP_DetailEtab* F) {
              F->Enregistrer();
              F->CalculeMontant();
            }));
  connect(DBEditMonnaieTP_DEJ_PAY_N, &QLineEdit::editingFinished, this, action([](TFormTP_DetailEtab* F) { F->QuitterDejaPaye(false); }));
  connect(DBEditMonnaieTP_DEJ_PAY_N_1, &QLineEdit::editingFinished, this, action([](TFormTP_DetailEtab* F) { F->QuitterDejaPaye(true); }));
  // Each step of the spin box refreshes the results at once, but the row is written only on
  // editingFinished, so running through the values does not cause a write for each. FChargement
  // silences the change Afficher makes itself.
  connect(EditNbMois, qOverload<int>(&QSpinBox::valueChanged), this, [this](int) {
    if (!FChargement) ExecuterActionFenetre([this] { CalculeMontant(); });
  });
  connect(EditNbMois, &QSpinBox::editingFinished, this, action([](TFormTP_DetailEtab* F) {
            F->Enregistrer();
            F->CalculeMontant();
          }));
  connect(BitBtnDejPayN, &QPushButton::clicked, this, action([](TFormTP_DetailEtab* F) { F->DejaPayeClick(); }));
  connect(BitBtnDejPayN_1, &QPushButton::clicked, this, action([](TFormTP_DetailEtab* F) { F->DejaPayeClick(); }));
  connect(BitBtnCptChg, &QPushButton::clicked, this, action([](TFormTP_DetailEtab* F) { F->CompteChargeClick(); }));
  // Saved first because the print is given only the establishment's code, not the figures in this
  // window. With no establishment loaded, nothing is opened.
  connect(BitBtnEdition, &QPushButton::clicked, this, action([](TFormTP_DetailEtab* F) {
            F->Enregistrer();
            if (!F->FEtab.Code.empty()) F->FPrincipale.EditionClick(F->FEtab.Code);
          }));
  // The order matters: Enregistrer writes the edits to the row still held in FEtab, Deplacer then
  // changes the current row, and Afficher replaces FEtab and the edits. Moving on without saving
  // first would lose what was typed. Vers takes the values Deplacer expects: 0 first, 1 previous,
  // 2 next, anything else last.
  const auto nav = [this](int Vers) {
    return [this, Vers] {
      ExecuterActionFenetre([this, Vers] {
        Enregistrer();
        FPrincipale.Deplacer(Vers);
        Afficher();
      });
    };
  };
  connect(BitBtnPremier, &QPushButton::clicked, this, nav(0));
  connect(BitBtnPrecedent, &QPushButton::clicked, this, nav(1));
  connect(BitBtnSuivant, &QPushButton::clicked, this, nav(2));
  connect(BitBtnDernier, &QPushButton::clicked, this, nav(3));
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ApresCreation();
}

// The row is loaded at each opening, since the same window object serves whichever establishment
// is current in the grid.
int TFormTP_DetailEtab::ShowModal() {
  Afficher();
  return ExecuterModal(*this);
}

// Asked of the settings at each call instead of being kept here, because the settings window can
// change the roots while this object lives on.
std::string TFormTP_DetailEtab::RacinesDefaut() const { return ParametresTP(FPrincipale.Mode()).ListeRacines(); }

// Besides greying the year N controls, this leaves a state that others read:
// AttenteEcritureSurTraitement takes LabelN's enabled state as the sign that year N takes part in
// the entry.
void TFormTP_DetailEtab::ActiverN(bool Oui) {
  for (QWidget* w : std::initializer_list<QWidget*>{LabelN, DBEditMonnaieTP_MT_N, LabelProratise, EditNbMois, Label2, LabelMonnaiePartExo,
                                                    BitBtnDejPayN, DBEditMonnaieTP_DEJ_PAY_N, LabelMonnaieAPayerN, LabelMonnaieConsAvaN})
    w->setEnabled(Oui);
}

// Switching the year off also erases its title, and EditionClick hands that text to the print as
// the N-1 heading. The title is not restored here when the year comes back on, so Preparer sets it
// before each call.
void TFormTP_DetailEtab::ActiverN_1(bool Oui) {
  if (!Oui) LabelN_1->setText(QString());
  LabelN_1->setEnabled(Oui);
  for (QWidget* w : std::initializer_list<QWidget*>{DBEditMonnaieTP_MT_N_1, DBEditMonnaieTP_ACOMPTE, BitBtnDejPayN_1, DBEditMonnaieTP_DEJ_PAY_N_1})
    w->setEnabled(Oui);
}

// Fetches the establishments again and picks the one whose code is current in the grid. If none
// matches, FEtab stays blank with an empty code, and that empty code is what keeps Enregistrer
// from writing anything.
void TFormTP_DetailEtab::Afficher() {
  const std::string code = FPrincipale.CodeCourant();
  FEtab = TEtablissementTP();
  for (const TEtablissementTP& e : EtablissementsTP(FPrincipale.Mode()))
    if (e.Code == code) FEtab = e;
  // Covers the setValue on the months below, whose valueChanged would otherwise compute in the
  // middle of loading. One CalculeMontant at the end does the work once all the fields are in.
  FChargement = true;
  const bool pro = FPrincipale.Mode().Code == coTaxePro;
  LabelAcAnt->setVisible(pro);
  DBEditMonnaieTP_ACOMPTE->setVisible(pro);
  StaticTextEtaCode->setText(U(CodeAffichageTP(FEtab.Code)));
  DBTextTP_ETA_RS->setText(U(FEtab.RaisonSociale));
  DBEditMonnaieTP_MT_N->SetMontant(FEtab.MtN);
  DBEditMonnaieTP_MT_N_1->SetMontant(FEtab.MtN_1);
  DBEditMonnaieTP_DEJ_PAY_N->SetMontant(FEtab.DejPayN);
  DBEditMonnaieTP_DEJ_PAY_N_1->SetMontant(FEtab.DejPayN_1);
  DBEditMonnaieTP_ACOMPTE->SetMontant(FEtab.Acompte);
  // An establishment without an account shows the default from the settings, while FEtab keeps its
  // empty account. Enregistrer therefore leaves the account out of its comparison unless the user
  // has chosen one.
  EditCompteChg->setText(U(FEtab.CompteCharge.empty() ? ParametresTP(FPrincipale.Mode()).CompteChargeDefaut() : FEtab.CompteCharge));
  EditNbMois->setValue(FEtab.Prorata);
  FCompteChoisi = false;
  FChargement = false;
  // A highlight left by the previous establishment would be wrong for this one. The gap with the
  // ticked total isn't checked on loading, only on leaving an "already paid" edit or after the
  // analysis.
  Surligner(DBEditMonnaieTP_DEJ_PAY_N, false);
  Surligner(DBEditMonnaieTP_DEJ_PAY_N_1, false);
  CalculeMontant();
}

namespace {

// The amount of an edit: what the user typed, or, left as shown, the amount the row holds (the edit shows it to
// the cent).
Currency ValeurTP(const TEditMonnaie* E) { return E->MontantChange() ? E->Montant() : E->MontantDonne(); }

}  // namespace

// Starts from a copy of FEtab so that what has no edit here, such as the code and the company
// name, goes back unchanged when the row is written.
TEtablissementTP TFormTP_DetailEtab::Saisie() const {
  TEtablissementTP e = FEtab;
  // Saisie can run while an amount is still being edited, for example when the window closes, so
  // each edit is validated before any of them is read.
  for (TEditMonnaie* m : {DBEditMonnaieTP_MT_N, DBEditMonnaieTP_MT_N_1, DBEditMonnaieTP_DEJ_PAY_N, DBEditMonnaieTP_DEJ_PAY_N_1,
                          DBEditMonnaieTP_ACOMPTE})
    m->Valider();
  // ValeurTP keeps decimals the edit doesn't show. A stored 10.125 left untouched is read back as
  // 10.125 and not as its two-decimal display, so the row doesn't pass for changed.
  e.MtN = ValeurTP(DBEditMonnaieTP_MT_N);
  e.MtN_1 = ValeurTP(DBEditMonnaieTP_MT_N_1);
  e.DejPayN = ValeurTP(DBEditMonnaieTP_DEJ_PAY_N);
  e.DejPayN_1 = ValeurTP(DBEditMonnaieTP_DEJ_PAY_N_1);
  e.Acompte = ValeurTP(DBEditMonnaieTP_ACOMPTE);
  e.Prorata = EditNbMois->value();
  e.CompteCharge = Trim(EditCompteChg->text().toStdString());
  return e;
}

// Works from what the edits hold now, not from the stored row, so the results follow entries not
// yet saved. It writes nothing and can be called at any time.
void TFormTP_DetailEtab::CalculeMontant() {
  const TMontantsTP m = MontantsAffichesTP(Saisie());
  LabelMonnaiePartExo->setText(Montant(m.PartExercice));
  LabelMonnaieAPayerN->setText(Montant(m.APayerN));
  LabelMonnaieConsAvaN->setText(Montant(m.ConstAvaN));
  LabelMonnaieAPayerN_1->setText(Montant(m.APayerN_1));
  LabelMonnaieConsAvaN_1->setText(Montant(m.ConstAvaN_1));
}

// Called after edits, before moves between rows, before the print and on closing, so it must cost
// nothing when there is nothing to save. It compares the entry with FEtab, the last known state of
// the row, and writes only on a difference or after an account was chosen.
void TFormTP_DetailEtab::Enregistrer() {
  if (FEtab.Code.empty()) return;
  const TEtablissementTP e = Saisie();
  // The account shown for an empty one is the settings' default: it goes into the row with a change of the row,
  // not by itself.
  if (!FCompteChoisi && e.MtN == FEtab.MtN && e.DejPayN == FEtab.DejPayN && e.MtN_1 == FEtab.MtN_1 && e.DejPayN_1 == FEtab.DejPayN_1 &&
      e.Acompte == FEtab.Acompte && e.Prorata == FEtab.Prorata)
    return;
  // When the write is refused, FEtab, FCompteChoisi and the edits keep their state, so the next
  // call still sees the difference and tries again.
  if (!EnregistrerEtablissementTP(FPrincipale.Mode(), e)) return;
  FEtab = e;
  FCompteChoisi = false;
  // Brings the edits in line with the row just written. FEtab and the edits must change together,
  // as ValeurTP reads the edits and the comparison above reads FEtab.
  for (TEditMonnaie* m : {DBEditMonnaieTP_MT_N, DBEditMonnaieTP_MT_N_1, DBEditMonnaieTP_DEJ_PAY_N, DBEditMonnaieTP_DEJ_PAY_N_1,
                          DBEditMonnaieTP_ACOMPTE})
    if (m->MontantChange()) m->MontantEnregistre();
  // Makes the main window offer to create the entry when it closes, since the figures have
  // changed.
  FPrincipale.ModificationFiche = true;
}

// Total of the entries ticked in the analysis for this establishment, in one year's column: TMP_N
// for N, TMP_N_1 for N-1. The callers compare it with the amount typed as already paid.
Currency TFormTP_DetailEtab::TotalCoche(bool N_1) const {
  return CalculerTotalTmpORI(FPrincipale.Mode().Reference, N_1 ? "TMP_N_1" : "TMP_N", FEtab.Code, RacinesDefaut());
}

// The property records the state for DejaPayeSurligne, and the palette shows it. Both are set
// together so that they can't disagree.
void TFormTP_DetailEtab::Surligner(TEditMonnaie* Edit, bool Oui) {
  Edit->setProperty("CouleurTheme", Oui ? CouleurEcart : "");
  QPalette p = Edit->palette();
  // The normal colour is taken from the window's palette, not from the edit's own, which may still
  // hold the highlight colour at this point.
  p.setColor(QPalette::Base, Oui ? CouleurQt(TGestionCouleur::StringToColorVR(CouleurEcart)) : palette().color(QPalette::Base));
  Edit->setPalette(p);
}

bool TFormTP_DetailEtab::DejaPayeSurligne(bool N_1) const {
  const TEditMonnaie* e = N_1 ? DBEditMonnaieTP_DEJ_PAY_N_1 : DBEditMonnaieTP_DEJ_PAY_N;
  return e->property("CouleurTheme").toString() == CouleurEcart;
}

// Saves, then marks the edit when its amount differs from the ticked total. With 500.00 ticked,
// typing 450.00 highlights it and typing 500.00 clears it. No question is asked here;
// DejaPayeClick does that.
void TFormTP_DetailEtab::QuitterDejaPaye(bool N_1) {
  Enregistrer();
  TEditMonnaie* e = N_1 ? DBEditMonnaieTP_DEJ_PAY_N_1 : DBEditMonnaieTP_DEJ_PAY_N;
  Surligner(e, false);
  if (TotalCoche(N_1) != ValeurTP(e)) Surligner(e, true);
  CalculeMontant();
}

// Both "..." buttons come here, as one analysis window covers the two years. The edits are saved
// before it opens, and each year's typed amount is compared with its ticked total once it has
// closed.
void TFormTP_DetailEtab::DejaPayeClick() {
  Enregistrer();
  if (FEtab.Code.empty()) return;
  {
    // The inner block destroys the analysis window before the totals are read below.
    TFormORI_AnaCptCharge analyse(this);
    analyse.RefORI = FPrincipale.Mode().Reference;
    analyse.CodeEta = FEtab.Code;
    analyse.FiltreAutreInfo = FEtab.Code;
    analyse.MAJEntrerTable(FPrincipale.Mode().Reference, RacinesDefaut());
    analyse.ShowModal();
  }
  Surligner(DBEditMonnaieTP_DEJ_PAY_N, false);
  Surligner(DBEditMonnaieTP_DEJ_PAY_N_1, false);
  for (bool n_1 : {false, true}) {
    TEditMonnaie* e = n_1 ? DBEditMonnaieTP_DEJ_PAY_N_1 : DBEditMonnaieTP_DEJ_PAY_N;
    const Currency coche = TotalCoche(n_1);
    // Equal amounts need no question, and the highlight was already cleared above, so the year is
    // left as it is.
    if (coche == ValeurTP(e)) continue;
    const char* question = n_1 ? "Le montant coché en N-1 est différent du montant saisi, voulez-vous le mettre à jour ?"
                               : "Le montant coché en N est différent du montant saisi, voulez-vous le mettre à jour ?";
    if (KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) == mrYes) {
      // On Yes the ticked total replaces the typed amount and is saved at once; on No the typed
      // amount stays and is highlighted. With 450.00 typed and 500.00 ticked, Yes stores 500.00
      // and No keeps 450.00 in colour.
      e->SetMontant(coche);
      Enregistrer();
    } else {
      Surligner(e, true);
    }
  }
  CalculeMontant();
}

// Offers the accounts that begin with the first root of the settings. Racines may hold several,
// one to a line, and only the text before the first line break is used: "6351" followed by "6352"
// on the next line searches for "6351%". An empty first line gives "%", which lists every account.
void TFormTP_DetailEtab::CompteChargeClick() {
  const std::string racine = ParametresTP(FPrincipale.Mode()).Racines;
  std::string premiere;
  for (char c : racine) {
    if (c == '\r' || c == '\n') break;
    premiere += c;
  }
  TKELQuery q;
  q.SetDatabaseName("DB_D_COMPTA");
  q.SetSQL("SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CODE LIKE :RACINE ORDER BY CPT_CODE");
  q.ParamByName("RACINE").SetAsString(Trim(premiere) + "%");
  q.Open();
  q.Fields()[0]->SetDisplayLabel("N° compte");
  q.Fields()[1]->SetDisplayLabel("Libellé");
  // The choice is made in a temporary edit that starts with the account shown, so giving up leaves
  // EditCompteChg as it was.
  QLineEdit choix;
  choix.setText(EditCompteChg->text());
  if (!ChoisirCodeDansEdit(q, choix, "Sélection", "N° compte", ecNormal, 13)) {
    BitBtnCptChg->setFocus();
    return;
  }
  EditCompteChg->setText(U(Trim(choix.text().toStdString())));
  // Needed because Enregistrer ignores a difference in the account alone. With this flag the
  // choice is written even if no amount has moved, and also when the user picks the very default
  // that was already shown.
  FCompteChoisi = true;
  Enregistrer();
}

// Saving here, and not in the slot of the close button, covers every way of closing that goes
// through done, whatever the result.
void TFormTP_DetailEtab::done(int Resultat) {
  ExecuterActionFenetre([this] { Enregistrer(); });
  TFicheBDD::done(Resultat);
}

// ---- New establishment ------------------------------------------------------------------------------------------

TFormTP_AjoutEtablissement::TFormTP_AjoutEtablissement(const TModeTaxePro& Mode, QWidget* Parent) : TFicheBDD(Parent), FMode(Mode) {
  setObjectName("FormTP_AjoutEtablissement");
  setWindowTitle(U("Ajout établissement"));
  auto* principal = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  EditCodeEtab = new QLineEdit(this);
  EditCodeEtab->setObjectName("EditCodeEtab");
  EditCodeEtab->setMaxLength(4);
  EditRSEta = new QLineEdit(this);
  EditRSEta->setObjectName("EditRSEta");
  EditRSEta->setMaxLength(30);
  g->addWidget(new QLabel("Code", this), 0, 0);
  g->addWidget(EditCodeEtab, 0, 1);
  g->addWidget(new QLabel("Raison sociale", this), 1, 0);
  g->addWidget(EditRSEta, 1, 1);
  principal->addLayout(g);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  BitBtnOK = Bouton("&OK", "BitBtnOK", this, bas);
  BitBtnAnnuler = Bouton("A&nnuler", "BitBtnAnnuler", this, bas);
  principal->addLayout(bas);
  // setText moves the cursor to the end, so its position is put back. Typing b between A and C
  // gives "AbC" with the cursor at 2, then "ABC" with the cursor still at 2. textEdited comes only
  // from the user's typing, so this setText does not call the slot again.
  connect(EditCodeEtab, &QLineEdit::textEdited, this, [this](const QString& T) {
    const int pos = EditCodeEtab->cursorPosition();
    EditCodeEtab->setText(T.toUpper());
    EditCodeEtab->setCursorPosition(pos);
  });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { OKClick(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ApresCreation();
}

int TFormTP_AjoutEtablissement::ShowModal() { return ExecuterModal(*this); }

// The fields are emptied on opening, not on closing: after mrOk, AjoutClick still reads the code
// from EditCodeEtab to select the new row.
void TFormTP_AjoutEtablissement::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  EditCodeEtab->clear();
  EditRSEta->clear();
  EditCodeEtab->setFocus();
}

// AjouterEtablissementTP answers with the text of its refusal, or with an empty string once the
// establishment is added. After a refusal the window stays open with the entry intact, so that it
// can be corrected.
void TFormTP_AjoutEtablissement::OKClick() {
  const std::string refus = AjouterEtablissementTP(FMode, EditCodeEtab->text().toStdString(), EditRSEta->text().toStdString());
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    EditCodeEtab->setFocus();
    return;
  }
  done(mrOk);
}

// ---- Payroll recovery -------------------------------------------------------------------------------------------

TFormTP_RecupPaie::TFormTP_RecupPaie(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTP_RecupPaie");
  setWindowTitle(U("Mode de récupération"));
  auto* principal = new QVBoxLayout(this);
  auto* traitement = new QGroupBox(U("Traitement des enregistrements "), this);
  auto* lt = new QHBoxLayout(traitement);
  RadioMettreAJour = new QRadioButton(U("Mettre à jour"), traitement);
  RadioMettreAJour->setObjectName("RadioMettreAJour");
  RadioEcraser = new QRadioButton(U("Ecraser"), traitement);
  RadioEcraser->setObjectName("RadioEcraser");
  lt->addWidget(RadioMettreAJour);
  lt->addWidget(RadioEcraser);
  principal->addWidget(traitement);
  auto* date = new QGroupBox(U("Date de récupération "), this);
  auto* ld = new QHBoxLayout(date);
  MaskEditDate = new QLineEdit(date);
  MaskEditDate->setObjectName("MaskEditDate");
  MaskEditDate->setInputMask("99/99/9999");
  ld->addWidget(MaskEditDate);
  principal->addWidget(date);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  BitBtnOk = Bouton("&Ok", "BitBtnOk", this, bas);
  // Bouton turned off the automatic default, so Enter confirms here only because the button is
  // made the default explicitly.
  BitBtnOk->setDefault(true);
  BitBtnAnnuler = Bouton("&Annuler", "BitBtnAnnuler", this, bas);
  principal->addLayout(bas);
  RadioMettreAJour->setChecked(true);
  MaskEditDate->setText(U(DateToStr(DateRevision())));
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { OkClick(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ApresCreation();
}

int TFormTP_RecupPaie::ShowModal() { return ExecuterModal(*this); }

// The date is checked before anything is stored, so a refused date leaves DateRecup and Ecraser
// untouched and the window open. A mask left blank reads "//" and is refused in the same way.
void TFormTP_RecupPaie::OkClick() {
  TDateTime d = 0;
  if (!TryStrToDate(MaskEditDate->text().toStdString(), d)) {
    KelMessageDlg::Afficher("La date saisie est incorrecte !", mtWarning, mbOKSeul);
    MaskEditDate->setFocus();
    return;
  }
  DateRecup = d;
  // Confirmed, the business tax rows give way to the payroll's, but only once the payroll file has been read whole.
  Ecraser = RadioEcraser->isChecked() &&
            KelMessageDlg::Afficher("Vous allez effacer les établissements existant au niveau de la taxe professionnelle, êtes-vous sûr ?",
                                    mtConfirmation, mbYesNo) == mrYes;
  // Also reached when the user answers No to the erasing question. Ecraser is then false and the
  // recovery goes on as an update; to give the recovery up, the user has to cancel the window.
  done(mrOk);
}

// ---- Settings ---------------------------------------------------------------------------------------------------

TFormTP_Parametrage::TFormTP_Parametrage(TCodeORI Code, QWidget* Parent) : TFicheBDD(Parent), FCode(Code) {
  // One class serves both taxes: the mode supplies the settings table and the column of each
  // account, so the code below names no table of its own.
  const TModeTaxePro& mode = ModeTaxePro(Code);
  const bool pro = Code == coTaxePro;
  setObjectName(pro ? "FormTP_Parametrage" : "FormTF_Parametrage");
  setWindowTitle(U(pro ? "Paramétrage de la taxe professionnelle" : "Paramétrage de la taxe foncière"));
  auto* principal = new QVBoxLayout(this);
  // Creates one account box bound to a column of the mode's settings table. The box does its own
  // reading and writing through Charger and Enregistrer, called by showEvent and done.
  const auto boite = [&](const char* Titre, const char* Champ, const char* Nom) {
    TCompteParamORI r;
    r.Table = mode.TablePar;
    r.Colonne = Champ;
    if (!pro) {
      // The firm row of the dossier's chart, whichever it is, as the entry reads it.
      r.OriNPC = DossierSousNPC();
      r.UtiliserNPC = true;
      r.ChampNPC = "TFP_UTIL_NPC";
    }
    auto* b = new TGroupBoxChoixCptORI(Titre, r, this);
    b->setObjectName(Nom);
    principal->addWidget(b);
    return b;
  };
  GroupBoxChoixCptCharge = boite("Compte de charges à payer ", mode.ChampPay, "GroupBoxChoixCptCharge");
  GroupBoxChoixCptChargeAva = boite("Compte de charges constatées d'avance ", mode.ChampAva, "GroupBoxChoixCptChargeAva");
  GroupBoxCompteCharge = boite("Compte de charge ", mode.ChampRac, "GroupBoxCompteCharge");
  // The payroll dossier exists only for the business tax. For the land tax none of these controls
  // are created, which is why showEvent and done test DBEditTPP_DOS_PAIE before using it.
  if (pro) {
    auto* groupe = new QGroupBox(U("Mode de récupération "), this);
    auto* l = new QHBoxLayout(groupe);
    auto* libelle = new QLabel("Code dossier paie", groupe);
    libelle->setObjectName("LabelDossierRecup");
    l->addWidget(libelle);
    DBEditTPP_DOS_PAIE = new QLineEdit(groupe);
    DBEditTPP_DOS_PAIE->setObjectName("DBEditTPP_DOS_PAIE");
    DBEditTPP_DOS_PAIE->setMaxLength(10);
    l->addWidget(DBEditTPP_DOS_PAIE);
    XPBitBtnChoixDossier = Bouton("...", "XPBitBtnChoixDossier", groupe, l);
    auto* indication = new QLabel("(Vide = Code dossier en cours)", groupe);
    indication->setObjectName("LabelIndicationsDossier");
    l->addWidget(indication);
    principal->addWidget(groupe);
    connect(XPBitBtnChoixDossier, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoixDossierClick(); }); });
    // The same upper-casing as for the establishment code, with the cursor put back where the user
    // was typing.
    connect(DBEditTPP_DOS_PAIE, &QLineEdit::textEdited, this, [this](const QString& T) {
      const int pos = DBEditTPP_DOS_PAIE->cursorPosition();
      DBEditTPP_DOS_PAIE->setText(T.toUpper());
      DBEditTPP_DOS_PAIE->setCursorPosition(pos);
    });
  }
  auto* bas = new QHBoxLayout;
  BitBtnCptDefaut = Bouton("Rétablir comptes par défaut", "BitBtnCptDefaut", this, bas);
  bas->addStretch();
  BitBtnFermer = Bouton("&Fermer", "BitBtnFermer", this, bas);
  principal->addLayout(bas);
  // Resets the three account boxes only; the payroll dossier code keeps its value.
  connect(BitBtnCptDefaut, &QPushButton::clicked, this, [this] {
    for (TGroupBoxChoixCptORI* b : {GroupBoxChoixCptCharge, GroupBoxChoixCptChargeAva, GroupBoxCompteCharge}) b->RetablirCptDefaut();
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ApresCreation();
}

int TFormTP_Parametrage::ShowModal() { return ExecuterModal(*this); }

// Lists the dossiers of the current firm whose DOS_APPLI contains a P, with title, company name
// and first name joined in one column for display.
void TFormTP_Parametrage::ChoixDossierClick() {
  // A missing part of the name counts as empty, not the whole name.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN",
      "SELECT DOS_CODE, TRIM(" +
          ConstruireConcatSQL({"COALESCE(DOS_TITRE, \"\")", " ", "COALESCE(DOS_RS, \"\")", " ", "COALESCE(DOS_PRENOM, \"\")"}) +
          ") AS RSDOS FROM DOSSIER WHERE ((CAB_CODE = :CAB) AND (DOS_APPLI Like \"*P*\")) ORDER BY DOS_CODE",
      false);
  // The query was created with false as its last argument and is opened by hand, because the
  // firm's code must be set first. The one in showEvent has no parameter and is read straight
  // away.
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->Open();
  // A temporary edit again, so that cancelling keeps the code already entered.
  QLineEdit choix;
  choix.setText(DBEditTPP_DOS_PAIE->text());
  if (!ChoisirCodeDansEdit(*q, choix, "Sélection", "Code", ecUpperCase, 10, {{"DOS_CODE", "Code"}, {"RSDOS", "Nom/Raison sociale"}}))
    return;
  DBEditTPP_DOS_PAIE->setText(U(Trim(choix.text().toStdString())));
}

// The values are read again at each opening, into boxes that the constructor only bound to their
// columns.
void TFormTP_Parametrage::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionFenetre([this] {
    for (TGroupBoxChoixCptORI* b : {GroupBoxChoixCptCharge, GroupBoxChoixCptChargeAva, GroupBoxCompteCharge}) b->Charger();
    if (DBEditTPP_DOS_PAIE) {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TPP_DOS_PAIE FROM TP_PARAM");
      // With no settings row the field is left empty, which the caption beside it defines as the
      // current dossier.
      DBEditTPP_DOS_PAIE->setText(q->Eof() ? QString() : U(Trim(q->FieldByName("TPP_DOS_PAIE").AsString())));
    }
    GroupBoxChoixCptCharge->setFocus();
  });
}

// The settings have no cancel: whatever the result, the three accounts are saved, and the payroll
// code too where it exists, even when empty. This comes before the base class closes the window,
// so ParametreClick can read the new values as soon as ShowModal returns.
void TFormTP_Parametrage::done(int Resultat) {
  ExecuterActionFenetre([this] {
    for (TGroupBoxChoixCptORI* b : {GroupBoxChoixCptCharge, GroupBoxChoixCptChargeAva, GroupBoxCompteCharge}) b->Enregistrer();
    if (DBEditTPP_DOS_PAIE) EcrireDossierPaieTP(DBEditTPP_DOS_PAIE->text().toStdString());
  });
  TFicheBDD::done(Resultat);
}

// ---- Main window ------------------------------------------------------------------------------------------------

TFormTP_TaxePro::~TFormTP_TaxePro() = default;

// FMode is a pointer because Preparer switches the same window from one tax to the other. It
// starts on the business tax so that it is valid before the first Preparer.
TFormTP_TaxePro::TFormTP_TaxePro(QWidget* Parent) : TFicheBDD(Parent), FMode(&ModeTaxePro(coTaxePro)) {
  setObjectName("FormTP_TaxePro");
  auto* principal = new QVBoxLayout(this);
  DBGrid = new QTableWidget(0, 3, this);
  DBGrid->setObjectName("DBGrid");
  DBGrid->setColumnWidth(0, 270);
  DBGrid->setColumnWidth(1, 100);
  DBGrid->setColumnWidth(2, 100);
  DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid->verticalHeader()->hide();
  principal->addWidget(DBGrid, 1);
  auto* haut = new QHBoxLayout;
  BitBtnRecupPaie = Bouton("&Récup paie", "BitBtnRecupPaie", this, haut);
  BitBtnDetail = Bouton("&Détail...", "BitBtnDetail", this, haut);
  BitBtnAjout = Bouton("Aj&out étab...", "BitBtnAjout", this, haut);
  BitBtnSupprimer = Bouton("&Supp étab", "BitBtnSupprimer", this, haut);
  haut->addStretch();
  principal->addLayout(haut);
  auto* bas = new QHBoxLayout;
  BitBtnParametre = Bouton("&Paramètres...", "BitBtnParametre", this, bas);
  CBoutonListeEcriture = Bouton("Ecriture", "CBoutonListeEcriture", this, bas);
  BitBtnVisuEcr = Bouton("&Visu. écr.", "BitBtnVisuEcr", this, bas);
  BitBtnVisuEcr->setToolTip(U("Visualiser l'écriture de régularisation de ce compte"));
  BitBtnSuppEcr = Bouton("S&uppr. écr.", "BitBtnSuppEcr", this, bas);
  // This button opens the print directly, while CBoutonListe below has the same caption but opens
  // a menu that adds the Cerfa forms. Preparer shows one or the other according to the tax.
  BitBtnEdition = Bouton("&Edition...", "BitBtnEdition", this, bas);
  CBoutonListe = Bouton("&Edition...", "CBoutonListe", this, bas);
  bas->addStretch();
  BitBtnFermer = Bouton("&Fermer", "BitBtnFermer", this, bas);
  principal->addLayout(bas);
  MenuEcriture = new QMenu(this);
  MenuItemCreation = MenuEcriture->addAction(U("Créer les écritures..."));
  MenuItemRapprochement = MenuEcriture->addAction(U("Rapprochement..."));
  CBoutonListeEcriture->setMenu(MenuEcriture);
  MenuEdition = new QMenu(this);
  MenuEdition->addAction(U("Taxe professionnelle..."), this, [this] { ExecuterActionFenetre([this] { EditionClick(); }); });
  MenuEdition->addSeparator();
  MenuItemCerfa1003 = MenuEdition->addAction(U("Cerfa TP 1003"), this, [this] { ExecuterActionFenetre([this] { Cerfa1003Click(false); }); });
  MenuItemCerfa1003S = MenuEdition->addAction(U("Cerfa TP 1003S"), this, [this] { ExecuterActionFenetre([this] { Cerfa1003Click(true); }); });
  MenuItemCerfa1327 = MenuEdition->addAction(U("Cerfa TP 1327"), this, [this] { ExecuterActionFenetre([this] { Cerfa1327Click(); }); });
  CBoutonListe->setMenu(MenuEdition);

  // Wraps a method without parameters as a slot. EditionClick and Cerfa1003Click take an argument,
  // so they don't fit this pointer type and are connected through lambdas of their own.
  const auto garde = [this](void (TFormTP_TaxePro::*Action)()) {
    return [this, Action] { ExecuterActionFenetre([this, Action] { (this->*Action)(); }); };
  };
  connect(MenuItemCreation, &QAction::triggered, this, garde(&TFormTP_TaxePro::CreationClick));
  connect(MenuItemRapprochement, &QAction::triggered, this, garde(&TFormTP_TaxePro::RapprochementClick));
  connect(BitBtnVisuEcr, &QPushButton::clicked, this, garde(&TFormTP_TaxePro::VisuEcrClick));
  connect(BitBtnSuppEcr, &QPushButton::clicked, this, garde(&TFormTP_TaxePro::SuppEcrClick));
  connect(BitBtnParametre, &QPushButton::clicked, this, garde(&TFormTP_TaxePro::ParametreClick));
  connect(BitBtnDetail, &QPushButton::clicked, this, garde(&TFormTP_TaxePro::DetailClick));
  connect(DBGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { ExecuterActionFenetre([this] { DetailClick(); }); });
  connect(BitBtnAjout, &QPushButton::clicked, this, garde(&TFormTP_TaxePro::AjoutClick));
  connect(BitBtnRecupPaie, &QPushButton::clicked, this, garde(&TFormTP_TaxePro::RecupPaieClick));
  connect(BitBtnSupprimer, &QPushButton::clicked, this, garde(&TFormTP_TaxePro::SupprimerClick));
  connect(BitBtnEdition, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { EditionClick(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });

  // The order of these actions matters: Preparer reaches the first two by index, to hide the
  // payroll recovery and to change the caption of the detail. Insert new items after them, or
  // adjust the indexes there.
  PopupMenu = new QMenu(this);
  PopupMenu->addAction(U("Récupération étab. de la paie"), this, garde(&TFormTP_TaxePro::RecupPaieClick));
  PopupMenu->addAction(U("Détail de la taxe professionnelle"), this, garde(&TFormTP_TaxePro::DetailClick));
  PopupMenu->addAction(U("Ajout d'un établissement"), this, garde(&TFormTP_TaxePro::AjoutClick));
  PopupMenu->addAction(U("Supprimer un établissement"), this, garde(&TFormTP_TaxePro::SupprimerClick));
  DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  // For a scrolling widget Qt gives the position relative to the viewport, so the viewport has to
  // convert it. Using the grid itself would shift the menu by the height of the header.
  connect(DBGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) { PopupMenu->popup(DBGrid->viewport()->mapToGlobal(P)); });

  Detail = std::make_unique<TFormTP_DetailEtab>(*this);
  // The preview and the field editing window are created once and reused for each Cerfa form. The
  // preview keeps a plain pointer to the editing window, which this form owns, so the two must
  // live together.
  FPrevisualisation = std::make_unique<TPrevisualisation>();
  FModificationFDP = std::make_unique<TModificationFDP>();
  TPrevisualisation& p = *FPrevisualisation;
  p.SetZoom(67);
  p.FctCode = "RTXP";
  p.Moniteur().FenetreFDP = FModificationFDP.get();
  // A button of the filled pages runs its field actions for the exercise's year.
  FModificationFDP->Feuille().SurClickBoutons = [this](TCBouton& B) {
    // The exercise's end is read at each click, not when the window is built, so the actions
    // follow the exercise open at that moment. Only the year is used from the decoded date; month
    // and day are there because DecodeDate requires them.
    ExecuterActionFenetre([this, &B] {
      int a = 0, m = 0, j = 0;
      DecodeDate(FinExercice(), a, m, j);
      ExecuterActionChamp(*FModificationFDP, B.Instructions, a, FinExercice());
    });
  };
  p.Moniteur().SurEvaluerDynas = [](TFormPrev&, TCChampDynamique& Champ) { RemplirChampDossierORI(Champ); };
  // A reference the merge does not find is a booklet condition token of the exercise's year.
  p.Moniteur().SurRefsNonTrouvees = [](const std::string& Valeur) {
    int a = 0, m = 0, j = 0;
    DecodeDate(FinExercice(), a, m, j);
    return TGenerationES::EvaluerConditionPlaquette(Valeur, a).EnDouble();
  };
  // Kept as a replaceable function: the two Cerfa methods prepare the pages and then call it, so
  // the way the preview is shown can change without touching them.
  MontrerApercu = [](TPrevisualisation& A) {
    A.Previsualiser();
    A.RafraichirEtats();
  };
  resize(560, 420);
  ApresCreation();
}

// Entry point of the window for either tax. False means that the revision settings were not
// accepted and nothing was shown; true means that the window was opened and has since been closed.
bool TFormTP_TaxePro::AfficherFeuille(TCodeORI TP) {
  if (!VerifierParametresRevision()) return false;
  Preparer(TP);
  ExecuterModal(*this);
  return true;
}

// Sets everything that depends on the tax, and has to reset what the other tax left behind, since
// the window may already have served for it. It must run before the window is shown.
void TFormTP_TaxePro::Preparer(TCodeORI TP) {
  FMode = &ModeTaxePro(TP);
  const bool pro = TP == coTaxePro;
  FDossierPaie = pro ? DossierPaieTP() : std::string();
  setWindowTitle(U(FMode->Titre + DateToStr(DateRevision())));
  ModificationFiche = false;
  // For the land tax the test stops at pro, and no payroll base is looked for.
  const bool paie = pro && BasePaieExerciceTP(FDossierPaie);
  BitBtnRecupPaie->setVisible(paie);
  PopupMenu->actions().at(0)->setVisible(pro);
  DBGrid->setHorizontalHeaderLabels({U("Raison sociale"), U(pro ? "Taxe pro. à payer" : "Taxe fonc. à payer"),
                                     U(pro ? "Taxe pro. const. av." : "Taxe fonc. const. av.")});
  const char* detail = pro ? "Détail de la taxe professionnelle" : "Détail de la taxe foncière";
  PopupMenu->actions().at(1)->setText(U(detail));
  Detail->setWindowTitle(U(detail));
  BitBtnEdition->setVisible(!pro);
  CBoutonListe->setVisible(pro);
  MAJEntrerTable(FMode->Reference, ParametresTP(*FMode).ListeRacines());
  const TColonnesAnaCptCharge colonnes = RenvoitDatesColonnes(FMode->Reference);
  // Both titles are set before the columns are enabled or greyed, because ActiverN_1(false) erases
  // the N-1 title. Set afterwards, it would come back on a column that is switched off.
  Detail->LabelN->setText(U(colonnes.TitreN));
  Detail->LabelN_1->setText(U(colonnes.TitreN_1));
  // Despite its name, a true Gris enables the year N controls here.
  Detail->ActiverN(colonnes.Gris);
  // N-1 is open when a previous exercise exists, that is when its start date is not 0, or when the
  // column settings ask for it anyway.
  Detail->ActiverN_1(DebutExerciceNMoins(1) != 0 || colonnes.AffColN_1);
  ChargerGrille();
  // Replaces the selection ChargerGrille may have restored, so the window opens on the first
  // establishment.
  if (DBGrid->rowCount() > 0) DBGrid->selectRow(0);
  GererBoutons();
}

// Reloads the rows and finds the selected establishment again by its code, since its position may
// have changed. The code is read first because CodeCourant looks in FLignes, which the next line
// replaces. If the establishment is gone, no row is selected here.
void TFormTP_TaxePro::ChargerGrille() {
  const std::string avant = CodeCourant();
  FLignes = EtablissementsTP(*FMode);
  DBGrid->setRowCount(static_cast<int>(FLignes.size()));
  for (int r = 0; r < DBGrid->rowCount(); ++r) {
    const TEtablissementTP& e = FLignes[static_cast<size_t>(r)];
    const TColonnesTP c = ColonnesTP(e);
    auto* nom = new QTableWidgetItem(U(e.RaisonSociale));
    nom->setBackground(QColor(0xFF, 0xFF, 0x80));  // colour 8454143
    DBGrid->setItem(r, 0, nom);
    // The other column stays empty.
    const bool apayer = c.APayer > Currency();
    // A row shows one amount only. With 120.00 to pay, the second column shows it and the third is
    // blank; with nothing to pay and 30.00 in advance, the second is blank and the third shows
    // 30.00. When both are zero, the zero goes in the third.
    DBGrid->setItem(r, 1, new QTableWidgetItem(apayer ? Montant(c.APayer) : QString()));
    DBGrid->setItem(r, 2, new QTableWidgetItem(apayer ? QString() : Montant(c.ConstAva)));
    for (int k : {1, 2}) DBGrid->item(r, k)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  for (size_t i = 0; i < FLignes.size(); ++i)
    if (FLignes[i].Code == avant) DBGrid->selectRow(static_cast<int>(i));
}

// Row r of the grid is always FLignes[r], and this lookup depends on it, so the grid must not be
// sorted on its own. An empty string means that no row is current, which the callers treat as
// nothing to do.
std::string TFormTP_TaxePro::CodeCourant() const {
  const int l = DBGrid->currentRow();
  return l >= 0 && l < static_cast<int>(FLignes.size()) ? FLignes[static_cast<size_t>(l)].Code : std::string();
}

void TFormTP_TaxePro::Deplacer(int Vers) {
  const int n = DBGrid->rowCount();
  if (n == 0) return;
  // Worked out before the reload, which may move the selection itself. The bounds stop at the
  // ends: with 5 rows, "next" from row 4 gives min(5, 4), so row 4 again, and "previous" from row
  // 0 stays on 0.
  int l = std::max(DBGrid->currentRow(), 0);
  switch (Vers) {
    case 0: l = 0; break;
    case 1: l = std::max(l - 1, 0); break;
    case 2: l = std::min(l + 1, n - 1); break;
    default: l = n - 1; break;
  }
  // The detail window has just saved its edits, so the grid is reloaded to show them before the
  // selection moves. Afficher then reads the new current row.
  ChargerGrille();
  DBGrid->selectRow(l);
}

// Depends on FLignes, so it comes after ChargerGrille whenever the rows may have changed. Viewing
// and deleting entries need stored entries; the detail, the deletion, the prints and the entry
// menu need at least one establishment.
void TFormTP_TaxePro::GererBoutons() {
  const bool ecritures = NbEcrituresTP(*FMode) > 0;
  BitBtnVisuEcr->setEnabled(ecritures);
  BitBtnSuppEcr->setEnabled(ecritures);
  const bool lignes = !FLignes.empty();
  for (QPushButton* b : {BitBtnDetail, BitBtnSupprimer, BitBtnEdition, CBoutonListe, CBoutonListeEcriture}) b->setEnabled(lignes);
}

void TFormTP_TaxePro::DetailClick() {
  if (CodeCourant().empty()) return;
  Detail->ShowModal();
  // The detail window writes to the rows directly and may have moved to another establishment, so
  // the grid is reloaded whatever the way it was closed.
  ChargerGrille();
  GererBoutons();
}

void TFormTP_TaxePro::AjoutClick() {
  TFormTP_AjoutEtablissement f(*FMode, this);
  if (f.ShowModal() == mrOk) {
    ModificationFiche = true;
    // Trimmed and upper-cased before the exact comparison with the rows' codes below, since the
    // raw text of the edit may carry spaces. The field is still filled, as the window empties it
    // only when shown.
    const std::string code = UpperCase(Trim(f.EditCodeEtab->text().toStdString()));
    ChargerGrille();
    for (size_t i = 0; i < FLignes.size(); ++i)
      if (FLignes[i].Code == code) DBGrid->selectRow(static_cast<int>(i));
  }
  GererBoutons();
}

void TFormTP_TaxePro::SupprimerClick() {
  const std::string code = CodeCourant();
  // The order of the tests matters: no question without a selected row, no deletion without a Yes,
  // and the modification is noted only if the deletion succeeded.
  if (!code.empty() && KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo) == mrYes && SupprimerEtablissementTP(*FMode, code))
    ModificationFiche = true;
  ChargerGrille();
  GererBoutons();
}

void TFormTP_TaxePro::CreationClick() {
  // The wait window's callback has no parameter for this choice, so the member tells
  // AttenteEcritureSurTraitement whether to create the entry (true) or to match it with existing
  // ones (false). It must be set before the launch.
  Ecriture = true;
  LancerAttenteEcriture();
  GererBoutons();
}

void TFormTP_TaxePro::RapprochementClick() {
  Ecriture = false;
  LancerAttenteEcriture();
  GererBoutons();
}

void TFormTP_TaxePro::LancerAttenteEcriture() {
  TAttente attente("AttenteEcriture");
  attente.SurTraitement = [this](TAttente*) { AttenteEcritureSurTraitement(); };
  attente.Executer();
}

// Does the work for both creation and matching. The checks come first and may stop everything with
// a message; then the generator receives the lines, the refused ones are shown, and Ecriture
// decides what becomes of the rest.
void TFormTP_TaxePro::AttenteEcritureSurTraitement() {
  const std::string refus = VerificationTP();
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return;
  }
  // The lines the generator refuses, listed once all are added; nothing to continue.
  TFormIntErreurs erreurs;
  erreurs.BoutonContinuer = false;
  erreurs.Liste().Vider();
  TGenererEcritureAssistant gen;
  // The generator lists them there itself, in place of a warning each.
  gen.ListeLignesRefusees = &erreurs.Liste();
  // The enabled state of the two title labels tells which years take part. Preparer set it through
  // ActiverN and ActiverN_1, so greying these labels for another reason would drop a year from the
  // entry.
  PreparerEcritureTP(gen, *FMode, Detail->LabelN->isEnabled(), Detail->LabelN_1->isEnabled(), nullptr);
  // Detached before the list is displayed, so that the preview or the matching that follows can no
  // longer add lines to it.
  gen.ListeLignesRefusees = nullptr;
  if (!erreurs.Liste().EstVide()) erreurs.AfficherModal();
  if (Ecriture) {
    gen.Previsualiser();
    // Once the entry is transferred, closing the window has nothing left to propose. If the user
    // gives up in the preview, the flag stays and done will ask. Matching leaves the flag alone.
    if (gen.Transfert()) ModificationFiche = false;
  } else {
    gen.Rapprocher(nroEcriture, FMode->Code);
  }
}

void TFormTP_TaxePro::VisuEcrClick() {
  // A code of 0 or less means that no entry carries this tax's reference, and nothing is opened.
  const int32_t code = ChercherEcritureParReference(FMode->Reference, true);
  if (code > 0) VisualiserEcritureORI(code);
}

void TFormTP_TaxePro::SuppEcrClick() {
  SupprimerGenerationAssistant(FMode->Code);
  GererBoutons();
}

void TFormTP_TaxePro::ParametreClick() {
  {
    // The settings window saves in its done and is destroyed at the end of the block, so the
    // dossier code read below is the new one.
    TFormTP_Parametrage f(FMode->Code, this);
    f.ShowModal();
  }
  if (FMode->Code != coTaxePro) return;
  FDossierPaie = DossierPaieTP();
  // Another payroll dossier may or may not have a base for the exercise, so the button is shown or
  // hidden again. The land tax has no payroll and left just above.
  BitBtnRecupPaie->setVisible(BasePaieExerciceTP(FDossierPaie));
}

void TFormTP_TaxePro::RecupPaieClick() {
  if (FMode->Code != coTaxePro) return;
  bool ecraser = false;
  {
    TFormTP_RecupPaie f(this);
    if (f.ShowModal() != mrOk) return;
    FDateRecup = f.DateRecup;
    ecraser = f.Ecraser;
  }
  int annee = 0, mois = 0, jour = 0;
  // Only the year of the chosen date selects the payroll file; the day and month play no part in
  // it.
  DecodeDate(FDateRecup, annee, mois, jour);
  TAttente attente("AttenteRecupPaie");
  attente.SurTraitement = [this, annee, ecraser](TAttente*) {
    const std::string fichier = FichierPaieTP(FDossierPaie, annee);
    if (fichier.empty()) {
      KelMessageDlg::Afficher(Format("Il n'existe aucune donnée de paie pour le millésime %d et le dossier \"%s\"", annee, FDossierPaie.c_str()),
                              mtInformation, mbOKSeul);
      return;
    }
    // The whole file is read before any row is touched. If the reading throws,
    // RecupererEtablissementsPaieTP is not reached, so even with ecraser the existing
    // establishments remain, and the modification is not noted.
    const std::vector<TEtablissementPaieTP> paie = LireEtablissementsPaieTP(fichier, FDossierPaie);
    RecupererEtablissementsPaieTP(paie, ecraser);
    ModificationFiche = true;
  };
  try {
    attente.Executer();
  } catch (...) {
    // The wait window has said why; the grid shows what is stored.
    ChargerGrille();
    GererBoutons();
    throw;
  }
  ChargerGrille();
  GererBoutons();
}

// Prepares the pages of the form, then shows them in the preview. The marker key records that the
// form has been filled once: without it everything is created, and with it the user decides
// whether to refresh or keep the stored values.
void TFormTP_TaxePro::Cerfa1003Click(bool Simplifie) {
  const char* marqueur = Simplifie ? "1003S" : "1003";
  const std::vector<std::string> pages =
      Simplifie ? std::vector<std::string>{"1003S_P1", "1003S_P2"} : std::vector<std::string>{"1003_P1", "1003_P2", "1003_P3", "1003_P4"};
  bool maj = true;
  if (CleExisteTP(marqueur)) {
    const std::string question =
        Format("ATTENTION, des données ont été trouvées pour la taxe professionnelle%s ! Continuer sans les mettre à jour ? \r\n"
               "(Oui : ne pas mettre à jour et continuer, Non : mettre à jour et continuer, Annuler: ne rien faire)",
               Simplifie ? " simplifiée" : "");
    const int r = KelMessageDlg::Afficher(question, mtConfirmation, mbYesNoCancel);
    if (r != mrYes && r != mrNo) return;
    // The question is whether to continue without updating, so Yes keeps the data and No refreshes
    // it. Cancel, or closing the message, has already returned before anything was written.
    maj = r == mrNo;
  }
  const std::string rep = ParametrageCommun().RepEtat + "/";
  if (maj) {
    for (const std::string& page : pages) {
      TStringList codes;
      // The keys are drawn from the fields of the page file itself, so a field added to a page
      // gets its key at the next update without any change here.
      ListerRubriquesEtat(rep + page + ".VRE", codes, false);
      CreerClesTP(ClesRubriquesTP(codes));
    }
    CreerClesTP({marqueur});
    EcrireTextes1003TP();
    // The calculated amounts go only into the full form; the simplified one receives its keys and
    // the texts.
    if (!Simplifie)
      for (const auto& [cle, valeur] : Montants1003TP()) EcrireValeurTP(cle, valeur);
  }
  TPrevisualisation& p = *FPrevisualisation;
  // The preview is shared by all the Cerfa forms. Without clearing both the states and their
  // names, the pages of the form shown before would remain in front of these.
  p.ViderListeEtats();
  p.NomEtats().clear();
  for (const std::string& page : pages) p.AjouterEtat(page, rep + page + ".VRE;DB_D_REVISION;TP_BDX");
  MontrerApercu(p);
}

// Follows the same path as the 1003 form, with its own marker key and pages but without the texts
// and amounts written there.
void TFormTP_TaxePro::Cerfa1327Click() {
  const std::vector<std::string> pages{"1327TP_P1", "1327TP_P2", "1327TP_P3"};
  bool maj = true;
  if (CleExisteTP("1327TP")) {
    const int r = KelMessageDlg::Afficher(
        "ATTENTION, des données ont été trouvées pour la taxe professionnelle sur la valeur ajoutée ! Continuer sans les mettre à jour ? \r\n"
        "(Oui : ne pas mettre à jour et continuer, Non : mettre à jour et continuer, Annuler: ne rien faire)",
        mtConfirmation, mbYesNoCancel);
    if (r != mrYes && r != mrNo) return;
    maj = r == mrNo;
  }
  const std::string rep = ParametrageCommun().RepEtat + "/";
  if (maj) {
    for (size_t i = 0; i < pages.size(); ++i) {
      TStringList codes;
      ListerRubriquesEtat(rep + pages[i] + ".VRE", codes, false);
      // The groupings are calculated from the fields of the second and third pages, not the first,
      // and before the keys of the page are created.
      if (i > 0) CalculerRegroupementsTP(codes);
      CreerClesTP(ClesRubriquesTP(codes));
    }
    CreerClesTP({"1327TP"});
  }
  TPrevisualisation& p = *FPrevisualisation;
  p.ViderListeEtats();
  p.NomEtats().clear();
  for (const std::string& page : pages) p.AjouterEtat(page, rep + page + ".VRE;DB_D_REVISION;TP_BDX");
  MontrerApercu(p);
}

// With an empty Code the choice window opens on its own initial range; with a code it opens on
// that single establishment. The column titles are taken from the detail window, so the N-1 title
// is empty when that year is switched off.
void TFormTP_TaxePro::EditionClick(const std::string& Code) {
  TFormTP_ChoixEdition f(FMode->Code, this);
  f.FAnneeN = Detail->LabelN->text().toStdString();
  f.FAnneeN_1 = Detail->LabelN_1->text().toStdString();
  if (!Code.empty()) {
    f.CheckBoxEtab->setChecked(false);
    // setChecked does not emit clicked, so the handler is called here to free the range. It comes
    // before the two ends are set, because a ticked box stands for the range from the first row to
    // the last.
    f.CheckBoxEtabClick();
    f.DefinirDebut(Code);
    f.DefinirFin(Code);
  }
  f.ShowModal();
}

// Asks about the entry only when something has changed since the last transfer. Cancel returns
// without calling the base class, so the window stays open and the flag stays set. Yes creates the
// entry and then closes, even if the user gives up in the preview. No closes directly.
void TFormTP_TaxePro::done(int Resultat) {
  if (ModificationFiche) {
    const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?", mtConfirmation, mbYesNoCancel);
    if (r == mrCancel) return;
    if (r == mrYes) ExecuterActionFenetre([this] { CreationClick(); });
  }
  // Cleared because the window object can be shown again, and the question belongs to this session
  // only.
  ModificationFiche = false;
  TFicheBDD::done(Resultat);
}

void TFormTP_TaxePro::resizeEvent(QResizeEvent* Event) {
  TFicheBDD::resizeEvent(Event);
  // The name column takes what the two amount columns leave, less 78, and never goes below 30.
  // With a viewport of 560 and amounts at 100 each it gets 282; with 250 the result would be -28,
  // so it gets 30.
  DBGrid->setColumnWidth(0, std::max(30, DBGrid->viewport()->width() - DBGrid->columnWidth(1) - DBGrid->columnWidth(2) - 78));
}

}  // namespace kel
