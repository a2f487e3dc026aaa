// The establishment prints of the CFE and their selection window (see F_CET_EditionEtab.h).
#include "yearend/cet/qt/F_CET_EditionEtab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/DateHeureEdition.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "data/U_KELQuery.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "yearend/cet/EditionsEtablissementsCET.h"
#include "yearend/cet/EtablissementsCET.h"
#include "yearend/framework/AnaCptCharge.h"

namespace kel {

namespace {

// Builds the summary and detailed prints of the CFE establishments, and the window that picks the
// range and the print. Both forms share ConstruireRapportEtab, which ties a report to the form's
// row list and row index. LancerEdition refills the rows, then Destination decides between a
// preview, a message or a plain answer. The combined prints call LancerEdition with diNeant and
// take the report only if there are rows. The window keeps one form of each kind for its print
// button and creates a temporary one for each preview.
constexpr double LargeurEtabCFE = 190;
std::string M2(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// The detailed print shows its amounts in this format, the summary in that of M2.
std::string M4(Currency C) { return KELFormater::Nombre(C, ktc4Decimales); }

// The header (with the column titles, when given, on every page), the one detail band of rows and the footer of a
// row-based print.
void ConstruireRapportEtab(TQuickRep& R, const std::string& Titre, const std::vector<TRangeeEtabCFE>& Rangees, int& Rangee,
                           const std::array<double, 6>& Gauches, const std::array<double, 6>& Largeurs,
                           const std::vector<std::string>& Colonnes = {}) {
  R.PrintIfEmpty = true;
  // The callbacks hold references to the caller's row list and index, so both must outlive the
  // report's use. The index moves before the test: from -1, three rows give 0, 1 and 2 with Encore
  // true, then 3 with Encore false.
  R.OnNeedData = [&Rangees, &Rangee](TQuickRep&, bool& Encore) {
    ++Rangee;
    Encore = Rangee < static_cast<int>(Rangees.size());
  };
  // Going back to -1 lets the same report run again; otherwise a second run would start past the
  // last row.
  R.BeforePrint = [&Rangee, Titre](TQuickRep& Q) {
    Rangee = -1;
    Q.ReportTitle = Titre;
  };
  // Null before the first row and after the last, so the expressions below must test it before
  // reading a cell.
  const auto rangee = [&Rangees, &Rangee]() -> const TRangeeEtabCFE* {
    return Rangee >= 0 && Rangee < static_cast<int>(Rangees.size()) ? &Rangees[static_cast<size_t>(Rangee)] : nullptr;
  };
  auto& entete = R.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 22;
  qr::Expression(entete, "QRLabelNomDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 150);
  TQRExpr& titre = qr::Expression(entete, "QRLabelTitre", [Titre] { return Titre; }, 0, 6, LargeurEtabCFE, taCentre, fsGras);
  titre.Font.Taille = 12;
  titre.Height = 6;
  qr::Expression(entete, "QRLabelDateDos", [] { return LibellePeriodeTraitement(); }, 0, 14, LargeurEtabCFE, taCentre);
  // Column titles sit at 22, just under the normal header, hence the extra height when there are
  // some.
  if (!Colonnes.empty()) entete.Height = 28;
  for (size_t k = 0; k < Colonnes.size(); ++k)
    qr::Expression(entete, ("QRLabelColonne" + std::to_string(k)).c_str(), [t = Colonnes[k]] { return t; }, Gauches[k], 22,
                   Largeurs[k], k <= 2 ? taGauche : taDroite);
  auto& bande = R.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  bande.Height = 5;
  // Set for each row, so that the flag falls back to false after a row that asked for a new page.
  bande.BeforePrint = [rangee](TQRCustomBand& B, bool&) {
    const TRangeeEtabCFE* r = rangee();
    B.ForceNewPage = r != nullptr && r->SautDePage;
  };
  // The title spans the whole width in the same band as the cells; whichever does not suit the row
  // returns an empty text.
  qr::Expression(bande, "QRLabelTitreBloc", [rangee] {
    const TRangeeEtabCFE* r = rangee();
    return r != nullptr && r->Titre ? r->Cellules[0] : std::string();
  }, 0, 0.5, LargeurEtabCFE, taGauche, fsGras);
  // Six cells are placed whatever the print, an unused one having a width of 0. Column 2 is
  // aligned left only when wider than 40: it is 44 in the summary, where it holds the commune, and
  // 28 in the detailed print.
  for (int k = 0; k < 6; ++k)
    qr::Expression(bande, ("QRLabelCellule" + std::to_string(k)).c_str(), [rangee, k] {
      const TRangeeEtabCFE* r = rangee();
      return r != nullptr && !r->Titre ? r->Cellules[static_cast<size_t>(k)] : std::string();
    }, Gauches[static_cast<size_t>(k)], 0.5, Largeurs[static_cast<size_t>(k)], k == 0 || k == 1 || (k == 2 && Largeurs[2] > 40) ? taGauche : taDroite);
  auto& pied = R.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  pied.Height = 7;
  qr::Expression(pied, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 90);
  qr::Expression(pied, "QRLabelDateImpression", [] { return DateHeureEdition("dd/mm/yyyy \"- \"hh:nn"); }, 90, 2, 50);
  AjouterNumeroPage(pied, LargeurEtabCFE).Top = 2;
}

// Lignes tells whether the range gave any rows. With diNeant and diImprimante nothing is shown and
// the caller acts on the result; the other destinations preview the rows or show the message. The
// rows must be filled before the call, since the preview reads them.
bool Destination(TFicheBDDEdition& Edition, TDestinationImpression TypeLancement, bool Lignes) {
  if (TypeLancement == diNeant || TypeLancement == diImprimante) return Lignes;
  if (!Lignes) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer.", mtInformation, mbOKSeul);
    return false;
  }
  Edition.Previsualiser();
  return true;
}

}  // namespace

// ---- Summary ----------------------------------------------------------------------------------------------------

TFormCET_EditionEtab::TFormCET_EditionEtab(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormCET_EditionEtab");
  EnteteAuto = false;
  FRapport.Name = "QuickRepCETEtab";
  // The report keeps references to FRangees and FRangee. The class declares them before FRapport,
  // so they are destroyed after it. The columns end at 160 + 30 = 190, the common width, and the
  // sixth is unused.
  ConstruireRapportEtab(FRapport, "Edition des établissements de la CFE", FRangees, FRangee, {0, 25, 85, 130, 160, 0},
                        {24, 58, 44, 28, 30, 0},
                        {"Etablissement n°", "Dénomination", "Commune", "Charge à payer", "Charge const. d'avance"});
  DefinirQuickRep(FRapport);
}

TFormCET_EditionEtab::~TFormCET_EditionEtab() = default;

// Rows and totals start afresh on each call, so one form can serve several ranges in turn, as the
// window's print button does.
bool TFormCET_EditionEtab::LancerEdition(TDestinationImpression TypeLancement, const std::string& DebutEtab, const std::string& FinEtab) {
  FRangees.clear();
  TotalChargesAPayer = TotalChargesConstAvance = Currency();
  const std::vector<TLigneRecapCFE> lignes = LignesRecapCFE(DebutEtab, FinEtab);
  for (const TLigneRecapCFE& l : lignes) {
    FRangees.push_back({{l.Code, l.RaisonSociale, l.Commune, M2(l.APayer), M2(l.ConstAvance)}});
    TotalChargesAPayer += l.APayer;
    TotalChargesConstAvance += l.ConstAvance;
  }
  // A single establishment has no total.
  if (lignes.size() >= 2) FRangees.push_back({{"Total ", "", "", M2(TotalChargesAPayer), M2(TotalChargesConstAvance)}});
  // The result follows the establishments found, not the rows, so it does not depend on the total
  // line.
  return Destination(*this, TypeLancement, !lignes.empty());
}

// ---- Detailed print ---------------------------------------------------------------------------------------------

TFormCET_EditionDetailEtab::TFormCET_EditionDetailEtab(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormCET_EditionDetailEtab");
  EnteteAuto = false;
  FRapport.Name = "QuickRepCETDetailEtab";
  // No column titles are passed: the years are printed as rows inside each block, and the header
  // keeps its height of 22.
  ConstruireRapportEtab(FRapport, "Edition détaillée des établissements de la CFE", FRangees, FRangee, {0, 70, 100, 130, 160, 0},
                        {68, 28, 28, 28, 30, 0});
  DefinirQuickRep(FRapport);
}

TFormCET_EditionDetailEtab::~TFormCET_EditionDetailEtab() = default;

// Each establishment gives a title row followed by the eight rows of annees; from two
// establishments, a block of totals in the same layout follows.
bool TFormCET_EditionDetailEtab::LancerEdition(TDestinationImpression TypeLancement, bool EtabParPage, const std::string& DebutEtab,
                                               const std::string& FinEtab) {
  FRangees.clear();
  const TDetailsCFE d = DetailsCFE(DebutEtab, FinEtab, RenvoitDatesColonnes("ORI_CET").AffColN_1);
  // Must be set before annees is called, because that lambda reads it to decide which N-1 cells
  // stay blank.
  AffichageProratiserN_1 = d.Periodes.ProratiserN_1;
  const bool plusieurs = d.Lignes.size() >= 2;
  // Appends one block, with A[0] for N-1 in cell 1 and A[1] for N in cell 3. Establishments and
  // totals both go through it, so a row added here appears in both.
  const auto annees = [&](const std::array<TAnneeDetailCFE, 2>& A) {
    FRangees.push_back({{"Année civile fin ex", std::to_string(d.Periodes.AnneeN_1), "", std::to_string(d.Periodes.AnneeN)}});
    // A calendar exercise revised in its own year has no N-1 period to print.
    FRangees.push_back({{"Période", AffichageProratiserN_1 ? d.Periodes.PeriodeN_1 : std::string(), "", d.Periodes.PeriodeN}});
    // The assessment, the instalment and the two charges are printed for N-1 in all cases; only
    // the period, the months and the share depend on AffichageProratiserN_1.
    FRangees.push_back({{"Avis de CFE (ou estimation)", M4(A[0].Role), "", M4(A[1].Role)}});
    FRangees.push_back({{"", AffichageProratiserN_1 ? "Proratisé sur " + std::to_string(A[0].Mois) + " / 12 mois" : std::string(), "",
                         "Proratisé sur " + std::to_string(A[1].Mois) + " / 12 mois"}});
    FRangees.push_back({{"Part exercice", AffichageProratiserN_1 ? M4(A[0].Provision.Part) : std::string(), "", M4(A[1].Provision.Part)}});
    FRangees.push_back({{"Acompte versé ", M4(A[0].Paye), "", M4(A[1].Paye)}});
    FRangees.push_back({{"Charge à payer ", M4(A[0].Provision.APayer), "", M4(A[1].Provision.APayer)}});
    FRangees.push_back({{"Charge constatée d'avance ", M4(A[0].Provision.ConstAvance), "", M4(A[1].Provision.ConstAvance)}});
  };
  bool premier = true;
  for (const TLigneDetailCFE& l : d.Lignes) {
    TRangeeEtabCFE t;
    // The dash is left out with the name, so an establishment without one prints just its number.
    t.Cellules[0] = "Etablissement n° " + l.Code + (l.RaisonSociale.empty() ? std::string() : " - " + l.RaisonSociale);
    t.Titre = true;
    // The first block never asks for a break, which would put a new page before any row. With
    // three establishments one a page, breaks come before the second, the third and the totals.
    t.SautDePage = plusieurs && EtabParPage && !premier;
    premier = false;
    FRangees.push_back(t);
    annees(l.Annees);
  }
  if (plusieurs) {
    TRangeeEtabCFE t;
    t.Cellules[0] = "Total de tous les établissements";
    t.Titre = true;
    t.SautDePage = EtabParPage;
    FRangees.push_back(t);
    annees(d.Totaux);
  }
  return Destination(*this, TypeLancement, !d.Lignes.empty());
}

// ---- Integrated prints ------------------------------------------------------------------------------------------

TIQRCETEtab::TIQRCETEtab(std::string Lib, bool IntegrerListe)
    : TIntegrationFicheEdition(std::move(Lib), IntegrerListe, "TIQRCETEtab", "Edition des établissements de la CFE") {}

// The form is handed to Edition even when there is nothing to print. Moving the unique_ptr does
// not move the form itself, so the report pointer taken before the move stays valid as long as
// Edition keeps the form.
TQuickRep* TIQRCETEtab::Charger(std::unique_ptr<TFicheBDDEdition>& Edition) {
  auto e = std::make_unique<TFormCET_EditionEtab>();
  TQuickRep* r = e->LancerEdition(diNeant, "", "") ? &e->Rapport() : nullptr;
  Edition = std::move(e);
  return r;
}

TIQRCETDetailEtab::TIQRCETDetailEtab(std::string Lib, bool IntegrerListe)
    : TIntegrationFicheEdition(std::move(Lib), IntegrerListe, "TIQRCETDetailEtab", "Edition détaillée des établissements de la CFE") {}

TQuickRep* TIQRCETDetailEtab::Charger(std::unique_ptr<TFicheBDDEdition>& Edition) {
  auto e = std::make_unique<TFormCET_EditionDetailEtab>();
  // The false means no page break between establishments in the combined prints. With diNeant, the
  // call fills the rows without a preview or a message.
  TQuickRep* r = e->LancerEdition(diNeant, false, "", "") ? &e->Rapport() : nullptr;
  Edition = std::move(e);
  return r;
}

// ---- Selection window -------------------------------------------------------------------------------------------

TFormCetSelectEtabEdition::TFormCetSelectEtabEdition(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormCetSelectEtabEdition");
  setWindowTitle(QString::fromUtf8("Edition des établissements CFE"));
  auto* principal = new QVBoxLayout(this);
  auto* groupe = new QGroupBox(QString::fromUtf8(" Choix des établissements CFE "), this);
  auto* g = new QHBoxLayout(groupe);
  g->addWidget(new QLabel(QString::fromUtf8("Début"), groupe));
  EditDebut = new QLineEdit(groupe);
  EditDebut->setObjectName("EditDebut");
  g->addWidget(EditDebut);
  BitBtnChercheDeb = new QPushButton(QStringLiteral("..."), groupe);
  g->addWidget(BitBtnChercheDeb);
  g->addWidget(new QLabel(QString::fromUtf8("Fin"), groupe));
  EditFin = new QLineEdit(groupe);
  EditFin->setObjectName("EditFin");
  g->addWidget(EditFin);
  BitBtnChercheFin = new QPushButton(QStringLiteral("..."), groupe);
  g->addWidget(BitBtnChercheFin);
  principal->addWidget(groupe);
  CheckBoxDetaillee = new QCheckBox(QString::fromUtf8("Edition détaillée"), this);
  CheckBoxParPage = new QCheckBox(QString::fromUtf8("Un établissement par page"), this);
  principal->addWidget(CheckBoxDetaillee);
  principal->addWidget(CheckBoxParPage);
  auto* boutons = new QHBoxLayout;
  BitBtnApercu = new QPushButton(QString::fromUtf8("&Aperçu..."), this);
  BitBtnApercu->setObjectName("BitBtnApercu");
  BoutonImprimer = new TBoutonImprimer(this);
  BoutonImprimer->setObjectName("BoutonImprimer");
  BoutonImprimer->setText(QString::fromUtf8("&Imprimer..."));
  BitBtnFermer = new QPushButton(QString::fromUtf8("&Fermer"), this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  boutons->addStretch();
  boutons->addWidget(BitBtnApercu);
  boutons->addWidget(BoutonImprimer);
  boutons->addWidget(BitBtnFermer);
  principal->addLayout(boutons);
  // Keeps the one-per-page box in step with the detailed box, which alone gives it a meaning.
  connect(CheckBoxDetaillee, &QCheckBox::toggled, this, [this](bool) { GererCaseParPage(); });
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnApercuClick(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // The print button prints the report of the print chosen when it is clicked; the range is checked after the
  // printer dialog, and a valid one closes the window once printed.
  FImpressionRecap = std::make_unique<TFormCET_EditionEtab>();
  // Both prints are members because the button is given a pointer to one of their reports, which
  // must still exist after the click handler returns.
  FImpressionDetail = std::make_unique<TFormCET_EditionDetailEtab>();
  // Clears the mark left by an earlier click, so that a range refused this time does not close the
  // window in ApresImpression.
  BoutonImprimer->OnClick = [this](TBoutonImprimer& B) {
    FImprime = false;
    B.QuickReport = CheckBoxDetaillee->isChecked() ? &FImpressionDetail->Rapport() : &FImpressionRecap->Rapport();
  };
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) {
    // Refused by default, so that the early return on a wrong range leaves nothing to print.
    Imprimer = false;
    ExecuterActionFenetre([this, &Imprimer] {
      if (!VerifierBornes()) return;
      // Marks that the bounds were accepted; whether anything prints is decided by the result of
      // LancerEdition below.
      FImprime = true;
      const std::string debut = EditDebut->text().toStdString(), fin = EditFin->text().toStdString();
      // With diImprimante, LancerEdition only fills the rows and reports whether there are any;
      // the button does the printing. The form filled here has to be the one whose report OnClick
      // selected, so both read the same check box.
      Imprimer = CheckBoxDetaillee->isChecked() ? FImpressionDetail->LancerEdition(diImprimante, CheckBoxParPage->isChecked(), debut, fin)
                                                : FImpressionRecap->LancerEdition(diImprimante, debut, fin);
    });
  };
  BoutonImprimer->ApresImpression = [this](TBoutonImprimer&) {
    if (FImprime) done(mrOk);
  };
  connect(BitBtnChercheDeb, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnChercheClick(true); }); });
  connect(BitBtnChercheFin, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnChercheClick(false); }); });
  // Default chooser, replaceable from outside. Code is written only after a choice, so the
  // caller's value is untouched on a cancel.
  ChoisirEtablissement = [](std::string& Code) {
    TKELQuery q;
    q.SetDatabaseName("DB_D_REVISION");
    q.SetSQL("SELECT CET_CODE_ETAB, CET_RS_ETAB FROM CET_ETABLISSEMENT ORDER BY CET_CODE_ETAB");
    q.Open();
    // Index 1 is CET_RS_ETAB, the second column of the SELECT; changing the column order there
    // would move the label to another field.
    q.Fields()[1]->SetDisplayLabel(QString::fromUtf8("Raison sociale").toStdString());
    // This edit is never shown: it only receives the code from ChoisirCodeDansEdit.
    QLineEdit choix;
    if (!ChoisirCodeDansEdit(q, choix, "Sélection", "Code", ecNormal, 4)) return false;
    Code = choix.text().toStdString();
    return true;
  };
  // Default previews, going through diPrevu so that LancerEdition shows either the preview or the
  // message. They can be replaced without touching BitBtnApercuClick.
  MontrerRecap = [](TFormCET_EditionEtab& E, const std::string& D, const std::string& F) { E.LancerEdition(diPrevu, D, F); };
  MontrerDetail = [](TFormCET_EditionDetailEtab& E, bool P, const std::string& D, const std::string& F) { E.LancerEdition(diPrevu, P, D, F); };
}

TFormCetSelectEtabEdition::~TFormCetSelectEtabEdition() = default;

// Bounds are compared as text, character by character, not as numbers: "10" comes before "9".
// Equal bounds are accepted and an empty start precedes any end.
bool TFormCetSelectEtabEdition::VerifierBornes() {
  if (EditDebut->text().toStdString() <= EditFin->text().toStdString()) return true;
  KelMessageDlg::Afficher("L'établissement de début est supérieur à l'établissement de fin !", mtWarning, mbOKSeul);
  return false;
}

// CodeEtab goes into the edits as given, without the conversion that BitBtnChercheClick applies,
// so the caller has to pass the display form.
void TFormCetSelectEtabEdition::Preparer(bool Detail, const std::string& CodeEtab) {
  CheckBoxDetaillee->setChecked(Detail);
  EditDebut->setText(QString::fromUtf8(CodeEtab.c_str()));
  // In the text comparison of VerifierBornes, the row of Z comes after any code starting with a
  // digit, so the default range passes the check.
  EditFin->setText(QString::fromUtf8(CodeEtab.empty() ? "ZZZZZZZZZZ" : CodeEtab.c_str()));
  // Called explicitly because setChecked emits toggled only on a change; without it the
  // one-per-page box could keep a wrong visibility when Detail matches the current state.
  GererCaseParPage();
}

void TFormCetSelectEtabEdition::AfficherFeuille(bool Detail, const std::string& CodeEtab) {
  // Has to come first, since the modal window holds the call until it is closed.
  Preparer(Detail, CodeEtab);
  ExecuterModal(*this);
}

void TFormCetSelectEtabEdition::GererCaseParPage() {
  CheckBoxParPage->setVisible(CheckBoxDetaillee->isChecked());
  // Hiding the box also unchecks it, so a choice that is no longer visible cannot come back;
  // returning to the detailed print shows it unchecked.
  if (!CheckBoxDetaillee->isChecked()) CheckBoxParPage->setChecked(false);
}

// Debut selects the edit to fill. A cancelled choice leaves it as it was, and the stored code is
// converted because the bounds are display codes.
void TFormCetSelectEtabEdition::BitBtnChercheClick(bool Debut) {
  std::string code;
  if (!ChoisirEtablissement(code)) return;
  (Debut ? EditDebut : EditFin)->setText(QString::fromUtf8(CodeAffichageEtablissementCET(code).c_str()));
}

// Checks the bounds first, so a wrong range shows only the warning. A new form is created for each
// preview, apart from those kept for the print button.
void TFormCetSelectEtabEdition::BitBtnApercuClick() {
  if (!VerifierBornes()) return;
  const std::string debut = EditDebut->text().toStdString(), fin = EditFin->text().toStdString();
  if (CheckBoxDetaillee->isChecked()) {
    // The form is destroyed at the end of this block, so MontrerDetail must be finished with it
    // when it returns; the same holds for MontrerRecap below.
    TFormCET_EditionDetailEtab e(this);
    MontrerDetail(e, CheckBoxParPage->isChecked(), debut, fin);
  } else {
    TFormCET_EditionEtab e(this);
    MontrerRecap(e, debut, fin);
  }
}

}  // namespace kel
