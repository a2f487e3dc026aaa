// "Edition des charges mixtes" (see F_EditionTransfertCharge.h).
#include "yearend/mixedcharges/qt/F_EditionTransfertCharge.h"

#include <QGridLayout>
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
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/ApercuEdition.h"
#include "ui/TAttente.h"
#include "data/memtable/MemTable.h"
#include "ui/qt/ChoixDansLignes.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel {

namespace {

// The width the page is laid out on: the last column starts at 167 and is 23 wide, ending at 190.
constexpr double LargeurTc = 190;
std::string MontantTc(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
std::string MontantTc(double D) { return KELFormater::Nombre(Currency::DepuisDouble(D), ktcMonnetaire); }

}  // namespace

// Builds the bands once; the row values are read by lambdas at print time through FLigne and
// FLignes. Preparer can therefore fill the rows after construction.
TFormEditionTransfertCharge::TFormEditionTransfertCharge(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionTransfertCharge");
  setWindowTitle("Edition charge mixte");
  FctCode = "RCHM";
  EnteteAuto = false;
  GestionMilliard = true;
  FRapport.Name = "QuickRepTransfertCharge";
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    // Advances before testing: from -1 the first call gives row 0, and with three rows the fourth
    // call sets FLigne to 3 and ends the details.
    ++FLigne;
    Encore = FLigne < static_cast<int>(FLignes.size());
  };
  // Run at the start of a print, so that printing the same report again starts from the first row
  // and does not add to the earlier totals.
  FRapport.BeforePrint = [this](TQuickRep&) {
    FLigne = -1;
    FTotHT = FTotTVA = FTotTTC = FTotHTNm1 = Currency();
  };
  // The current row for the expressions. Before the first row, or without rows, it is a static
  // empty one, so the returned reference stays valid. After the last row FLigne equals the number
  // of rows and is brought back to the last: 3 becomes index 2 of three rows.
  const auto ligne = [this]() -> const TLigneChargeMixte& {
    static const TLigneChargeMixte vide;
    if (FLigne < 0 || FLignes.empty()) return vide;
    return FLignes[static_cast<size_t>(std::min<int>(FLigne, static_cast<int>(FLignes.size()) - 1))];
  };
  // The empty row has type 1, so without a current row the headings read "Base" and "%".
  const auto qte = [ligne] { return ligne().Charge.TypeCalcul == 0; };
  // Shared by the heading, the detail and the total of the N-1 column, so the three are left blank
  // together when the revision lies after the exercise end.
  const auto nm1 = [] { return !RevisionApresFinExercice(); };

  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 30;
  qr::Expression(entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 120);
  qr::Libelle(entete, "QRLabelTitre", "Edition des charges mixtes", 0, 5, LargeurTc, taCentre, 12, fsGras);
  qr::Expression(entete, "QRLabelPeriode", [] { return LibellePeriodeTraitement(); }, 0, 11, LargeurTc, taCentre);
  qr::Libelle(entete, "QRLabelLibelle", "Libellé", 0, 23, 40, taGauche, 8, fsGras);
  qr::Libelle(entete, "QRLabelCompte", "Compte crédité", 41, 23, 22, taGauche, 8, fsGras);
  // Evaluated when the heading is printed, because quantity and percentage rows share this column
  // and the next one; the wording follows the current row's type.
  qr::Expression(entete, "QRLabelBase", [qte] { return std::string(qte() ? "Quantité" : "Base"); }, 64, 23, 20, taDroite, fsGras);
  qr::Expression(entete, "QRLabelPourc", [qte] { return std::string(qte() ? " PU " : " % "); }, 85, 23, 16, taDroite, fsGras);
  qr::Libelle(entete, "QRLabelHT", "Montant HT", 102, 23, 20, taDroite, 8, fsGras);
  qr::Libelle(entete, "QRLabelTVA", "Montant TVA", 123, 23, 20, taDroite, 8, fsGras);
  qr::Libelle(entete, "QRLabelTTC", "Montant TTC", 144, 23, 22, taDroite, 8, fsGras);
  qr::Expression(entete, "QRLabelNM1", [nm1] { return nm1() ? std::string("Mont. HT N-1") : std::string(); }, 167, 23, 23, taDroite,
                 fsGras);

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  qr::Expression(detail, "QRExprLibelle", [ligne] { return ligne().Charge.Lib; }, 0, 0.5, 40);
  qr::Expression(detail, "QRExprCompte", [ligne] { return ligne().Charge.CptCre; }, 41, 0.5, 22);
  // Shows the figure the HT was computed from: the quantity, or else the forced base, or the
  // origin balance when none is forced, the same choice as in CalculerChargeMixte.
  qr::Expression(detail, "QRExprBase", [ligne, qte] {
    const TChargeMixte& c = ligne().Charge;
    return qte() ? MontantTc(c.Qte) : MontantTc(c.MtForce != 0 ? c.MtForce : ligne().MtOriN.EnDouble());
  }, 64, 0.5, 20, taDroite);
  qr::Expression(detail, "QRExprPourc", [ligne, qte] { return MontantTc(qte() ? ligne().Charge.PU : ligne().Charge.Pourcentage); }, 85,
                 0.5, 16, taDroite);
  qr::Expression(detail, "QRExprHT", [ligne] { return MontantTc(ligne().MtHT); }, 102, 0.5, 20, taDroite);
  qr::Expression(detail, "QRExprTVA", [ligne] { return MontantTc(ligne().MtTVA); }, 123, 0.5, 20, taDroite);
  qr::Expression(detail, "QRExprTTC", [ligne] { return MontantTc(ligne().MtTTC); }, 144, 0.5, 22, taDroite);
  qr::Expression(detail, "QRExprNM1", [ligne, nm1] { return nm1() ? MontantTc(ligne().MtHTN1) : std::string(); }, 167, 0.5, 23, taDroite);
  // The totals grow once a detail band has been printed, so the summary band, which comes after
  // the details, finds them complete. The HT added here was already rounded by
  // LireEditionChargesMixtes.
  detail.AfterPrint = [this, ligne](TQRCustomBand&, bool) {
    FTotHT += Currency::DepuisDouble(ligne().MtHT);
    FTotTVA += ligne().MtTVA;
    FTotTTC += ligne().MtTTC;
    FTotHTNm1 += ligne().MtHTN1;
  };

  auto& resume = FRapport.AjouterBande(TQRBandType::rbSummary, "QRBandTotaux");
  resume.Height = 7;
  qr::Libelle(resume, "QRLabelTotaux", "Totaux", 0, 1, 40, taGauche, 8, fsGras);
  qr::Expression(resume, "QRExprTotHT", [this] { return MontantTc(FTotHT); }, 102, 1, 20, taDroite, fsGras);
  qr::Expression(resume, "QRExprTotTVA", [this] { return MontantTc(FTotTVA); }, 123, 1, 20, taDroite, fsGras);
  qr::Expression(resume, "QRExprTotTTC", [this] { return MontantTc(FTotTTC); }, 144, 1, 22, taDroite, fsGras);
  // The total is still accumulated in N+1 mode; only its display is blank.
  qr::Expression(resume, "QRExprTotNM1", [this, nm1] { return nm1() ? MontantTc(FTotHTNm1) : std::string(); }, 167, 1, 23, taDroite,
                 fsGras);

  auto& basPage = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  basPage.Height = 7;
  qr::Expression(basPage, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 100);
  auto& date = basPage.Ajouter<TQRSysData>("QRSysDataDate");
  date.Data = TQRSysDataType::qrsDate;
  // Centred on the page width: 190 / 2 - 11 = 84, and a width of 22 ends at 106.
  date.Left = LargeurTc / 2 - 11, date.Top = 2, date.Width = 22, date.Height = 4, date.Font.Taille = 8;
  AjouterNumeroPage(basPage, LargeurTc).Top = 2;
  // Done last, once the bands and the events are in place.
  DefinirQuickRep(FRapport);
}

TFormEditionTransfertCharge::~TFormEditionTransfertCharge() = default;

// Must run before LancerEdition, which judges from these rows whether there is something to print.
// A new call replaces the earlier rows.
void TFormEditionTransfertCharge::Preparer(const std::string& Debut, const std::string& Fin) {
  FLignes = LireEditionChargesMixtes(Debut, Fin);
}

// diNeant makes the last argument false; TIQRTransfertCharge passes it to prepare the report
// without choosing a destination.
bool TFormEditionTransfertCharge::LancerEdition(TDestinationImpression TypeLancement) {
  return ApercuEdition(*this, !FLignes.empty(), TypeLancement != diNeant);
}

// The window that asks for the label range and starts the preview or the print. The buttons act
// through ExecuterActionFenetre, and the range is read from the edits at the time of the click.
TFormTCChoixEdition::TFormTCChoixEdition(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTCChoixEdition");
  setWindowTitle("Edition des charges mixtes");
  CheckToutes = new QCheckBox("Toutes les charges mixtes", this);
  CheckToutes->setObjectName("CheckToutes");
  EditDebut = new QLineEdit(this);
  EditDebut->setObjectName("EditDebut");
  EditFin = new QLineEdit(this);
  EditFin->setObjectName("EditFin");
  BtnApercu = new QPushButton(QString::fromUtf8("&Aperçu..."), this);
  BtnApercu->setObjectName("BtnApercu");
  BtnImprimer = new QPushButton("&Imprimer", this);
  BtnImprimer->setObjectName("BtnImprimer");
  BtnFermer = new QPushButton("&Fermer", this);
  BtnFermer->setObjectName("BtnFermer");
  // Qt makes a dialog's push buttons auto-default, so Enter in an edit could otherwise start a
  // preview or a print.
  for (QPushButton* b : {BtnApercu, BtnImprimer, BtnFermer}) b->setAutoDefault(false);
  connect(CheckToutes, &QCheckBox::toggled, this, [this] { Activer(); });
  // The result is not used: the window stays open after a preview so that another range can be
  // tried.
  connect(BtnApercu, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Lancer(diPrevu); }); });
  connect(BtnImprimer, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      // Closes only when Lancer reports success; a range in the wrong order leaves the window open
      // for correction.
      if (Lancer(diImprimante)) done(mrOk);
    });
  });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  GroupeLibelles = new QGroupBox(this);
  GroupeLibelles->setObjectName("GroupeLibelles");
  // The edits were created on the window; they become children of the group so that they are shown
  // and disabled with it.
  EditDebut->setParent(GroupeLibelles);
  EditFin->setParent(GroupeLibelles);
  BtnDebut = new QPushButton("...", GroupeLibelles);
  BtnDebut->setObjectName("BtnDebut");
  BtnFin = new QPushButton("...", GroupeLibelles);
  BtnFin->setObjectName("BtnFin");
  for (QPushButton* p : {BtnDebut, BtnFin}) p->setAutoDefault(false);
  connect(BtnDebut, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirLibelle(EditDebut); }); });
  connect(BtnFin, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirLibelle(EditFin); }); });
  auto* g = new QGridLayout(GroupeLibelles);
  g->addWidget(new QLabel(QString::fromUtf8("Début"), GroupeLibelles), 0, 0);
  g->addWidget(EditDebut, 0, 1);
  g->addWidget(BtnDebut, 0, 2);
  g->addWidget(new QLabel("Fin", GroupeLibelles), 1, 0);
  g->addWidget(EditFin, 1, 1);
  g->addWidget(BtnFin, 1, 2);
  auto* b = new QHBoxLayout;
  b->addStretch();
  for (QPushButton* p : {BtnApercu, BtnImprimer, BtnFermer}) b->addWidget(p);
  auto* l = new QVBoxLayout(this);
  l->addWidget(CheckToutes);
  l->addWidget(GroupeLibelles);
  l->addLayout(b);
  ApresCreation();
}

// Brings the edits in line with the check box. When it is ticked the range becomes the first and
// last labels loaded by AfficherFeuille; when it is unticked the texts remain and can be narrowed.
// Without labels the edits are left as they are.
void TFormTCChoixEdition::Activer() {
  const bool toutes = CheckToutes->isChecked();
  if (toutes && !FLibelles.empty()) {
    EditDebut->setText(QString::fromStdString(FLibelles.front()));
    EditFin->setText(QString::fromStdString(FLibelles.back()));
  }
  GroupeLibelles->setEnabled(!toutes);
  for (QWidget* w : std::initializer_list<QWidget*>{EditDebut, EditFin, BtnDebut, BtnFin}) w->setEnabled(!toutes);
}

// The label chosen among those of the mode, the chooser opened on the edit's one.
void TFormTCChoixEdition::ChoisirLibelle(QLineEdit* Edit) {
  // The labels are copied into a memory table because the chooser works on a table, not on a list.
  TMemTable t;
  t.FieldDefs().Add("TC_LIB", ftString, 50);
  t.Open();
  t.FieldByName("TC_LIB").SetDisplayLabel("Libellé");
  for (const std::string& l : LibellesChargesMixtes()) {
    t.Append();
    t.FieldByName("TC_LIB").SetAsString(l);
    t.Post();
  }
  t.First();
  // Giving up the choice leaves the edit's text unchanged.
  if (!ChoisirDansLignes(t, "Sélection", "Libellé", "TC_LIB", Edit->text().toStdString())) return;
  Edit->setText(QString::fromStdString(Trim(t.FieldByName("TC_LIB").AsString())));
}

// Loads the labels first, as Activer takes its bounds from them. A given label becomes both start
// and end, for a print of that label alone, but ticking Toutes puts the full range back.
void TFormTCChoixEdition::AfficherFeuille(bool Toutes, const std::string& Libelle) {
  FLibelles = LibellesChargesMixtes();
  if (!Libelle.empty()) {
    EditDebut->setText(QString::fromStdString(Libelle));
    EditFin->setText(QString::fromStdString(Libelle));
  } else if (!FLibelles.empty()) {
    EditDebut->setText(QString::fromStdString(FLibelles.front()));
    EditFin->setText(QString::fromStdString(FLibelles.back()));
  }
  CheckToutes->setChecked(Toutes);
  // Called directly because toggled is emitted only on a change: if the box already had the value
  // of Toutes, the signal would not run it.
  Activer();
  ExecuterModal(*this);
}

bool TFormTCChoixEdition::Lancer(TDestinationImpression Destination) {
  const std::string deb = EditDebut->text().toStdString(), fin = EditFin->text().toStdString();
  // Compared in upper case, as LireEditionChargesMixtes filters: "b" to "A" is refused, "a" to "A"
  // accepted. Two empty bounds pass this test.
  if (UpperCase(fin) < UpperCase(deb)) {
    KelMessageDlg::Afficher("Le transfert de charge début est supérieur au transfert de charge fin !", mtWarning, mbOKSeul);
    return false;
  }
  // Lives only for this call, so the rows are read from the database again at each preview or
  // print.
  TFormEditionTransfertCharge e(this);
  TAttente attente("AttentePreparation");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  // The callback holds references to the local report and bounds, so it must run before this
  // function returns. The rows have to be loaded by then for LancerEdition.
  attente.SurTraitement = [&](TAttente*) { e.Preparer(deb, fin); };
  attente.Executer();
  return e.LancerEdition(Destination);
}

TIQRTransfertCharge::TIQRTransfertCharge(std::string Lib, bool IntegrerListe) : TIQRFeuilleAssistant(std::move(Lib), IntegrerListe) {}
TIQRTransfertCharge::~TIQRTransfertCharge() = default;

// Prepares the report over the full label range without a choice window. The form is held in
// FEdition so that it outlives this call; a new call replaces it.
void TIQRTransfertCharge::Preparer() {
  FEdition = std::make_unique<TFormEditionTransfertCharge>();
  const std::vector<std::string> libelles = LibellesChargesMixtes();
  // Without labels there is no first or last to take, so the report keeps no rows and
  // LancerEdition is told there is nothing to print.
  if (!libelles.empty()) FEdition->Preparer(libelles.front(), libelles.back());
  FLignes = FEdition->LancerEdition(diNeant);
}

// Registers a factory under the class name; it must be called before that name is asked for. Each
// use of the factory builds a new object with the constructor's default arguments.
void EnregistrerEditionTransfertCharge() {
  EnregistrerClasseIntegrationQR("TIQRTransfertCharge", [] { return std::make_unique<TIQRTransfertCharge>(); });
}

}  // namespace kel
