// The outcome window of a batch of answers and its print (see F_CompteRenduACS_ARS.h).
#include "edi/qt/F_CompteRenduACS_ARS.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QVBoxLayout>

#include <string>

#include "data/KELBdd.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/qt/OutilsEditionsEDI.h"
#include "foundation/Format.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/KELModal.h"
#include "ui/KELUtilsTheme.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// The text without the line ends (and a NUL) it may carry at its end.
std::string SansFinDeLigne(std::string Texte) {
  while (!Texte.empty() && (Texte.back() == '\0' || Texte.back() == '\n' || Texte.back() == '\r')) Texte.pop_back();
  // Only the tail is cut, one character per turn: "Refus\r\n" loses the \n, then the \r, and gives
  // "Refus". Line ends inside the text stay, and an empty text comes back empty.
  return Texte;
}

// Reads the table's current row, so the table must be open and placed on a record when this is
// called.
std::string Champ(TKELTable& Table, const char* Nom) { return Table.FieldByName(Nom).AsString(); }

// Both grids share this layout. The eight headers follow the order of the colVide..colDestinataire
// enum, which Remplir uses as column indexes; a column added to one must be added to the other.
QTableWidget* CreerGrille(QWidget* Parent, const char* Nom) {
  auto* g = new QTableWidget(0, 8, Parent);
  g->setObjectName(Nom);
  g->setHorizontalHeaderLabels({"", "Cabinet", "Dossier", "Raison sociale", "Type", "Fichier", "Libellé", "Destinataire"});
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setWordWrap(true);
  g->verticalHeader()->hide();
  g->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  g->setColumnWidth(TFormCompteRenduACS_ARS::colVide, 12);
  // The label column takes whatever width the others leave, as it holds the longest, wrapped text.
  g->horizontalHeader()->setSectionResizeMode(TFormCompteRenduACS_ARS::colLibelle, QHeaderView::Stretch);
  return g;
}

QLabel* Compteur(QWidget* Parent, const char* Nom) {
  auto* l = new QLabel("0", Parent);
  l->setObjectName(Nom);
  return l;
}

}  // namespace

TFormCompteRenduACS_ARS::TFormCompteRenduACS_ARS(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormCompteRenduACS_ARS");
  setWindowTitle("Compte-rendu de traitement des fichiers EDI ACS / ARS");
  // The table is only created here. Remplir opens it, reads it through and closes it again.
  FTable = KELBdd::CreerTable("DB_TEMP", "TMP_CR_TRAITEMENT", "PrimaryKey", false, mcComplet);
  FTable->SetName("TableTMP_CR_TRAITEMENT");
  AjouterTable(*FTable, -1);

  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  StringGridErreurs = CreerGrille(PageControl, "StringGridErreurs");
  StringGridTraites = CreerGrille(PageControl, "StringGridTraites");
  // The order of the tabs matters: Remplir and showEvent address the errors as tab 0 and the
  // processed files as tab 1.
  PageControl->addTab(StringGridErreurs, "Erreurs");
  PageControl->addTab(StringGridTraites, "Traités");

  auto* groupeACS = new QGroupBox("ACS", this);
  groupeACS->setObjectName("GroupBoxACS");
  auto* groupeARS = new QGroupBox("ARS", this);
  groupeARS->setObjectName("GroupBoxARS");
  LabelACSTraites = Compteur(groupeACS, "LabelACSTraites");
  LabelACSErreurs = Compteur(groupeACS, "LabelACSErreurs");
  LabelARSTraites = Compteur(groupeARS, "LabelARSTraites");
  LabelARSErreurs = Compteur(groupeARS, "LabelARSErreurs");
  // Lays out the two boxes alike: the processed count, a gap, then the error count.
  for (auto [groupe, traites, erreurs] : {std::tuple{groupeACS, LabelACSTraites, LabelACSErreurs},
                                          std::tuple{groupeARS, LabelARSTraites, LabelARSErreurs}}) {
    auto* l = new QHBoxLayout(groupe);
    l->addWidget(new QLabel("Traité(s) :", groupe));
    l->addWidget(traites);
    l->addSpacing(20);
    l->addWidget(new QLabel("Erreur(s) :", groupe));
    l->addWidget(erreurs);
  }

  XPBitBtnImprimer = new QPushButton("&Imprimer", this);
  XPBitBtnImprimer->setObjectName("XPBitBtnImprimer");
  connect(XPBitBtnImprimer, &QPushButton::clicked, this, [this] { XPBitBtnImprClick(); });
  XPBitBtnFermer = new QPushButton("&Fermer", this);
  XPBitBtnFermer->setObjectName("XPBitBtnFermer");
  connect(XPBitBtnFermer, &QPushButton::clicked, this, [this] { reject(); });

  auto* infos = new QHBoxLayout;
  infos->addWidget(groupeACS);
  infos->addWidget(groupeARS);
  infos->addStretch();
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(XPBitBtnImprimer);
  boutons->addWidget(XPBitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(PageControl);
  principal->addLayout(infos);
  principal->addLayout(boutons);
  resize(900, 520);
  CollecterControles();
  ApresCreation();
}

TFormCompteRenduACS_ARS::~TFormCompteRenduACS_ARS() = default;

// Starts from zeroed counters and emptied grids, so it can be called again on the same window
// without adding up the rows of two passes.
bool TFormCompteRenduACS_ARS::Remplir() {
  NbACSTraite = NbACSErreur = NbARSTraite = NbARSErreur = 0;
  for (QTableWidget* g : {StringGridErreurs, StringGridTraites}) g->setRowCount(0);
  // A previous call may have hidden a tab that was empty then; both are shown again before the
  // rows decide.
  PageControl->setTabVisible(0, true);
  PageControl->setTabVisible(1, true);
  StringGridErreurs->setColumnWidth(colDestinataire, 200);
  // The recipient column is filled for each row but shown only when aPaie is among the current
  // applications.
  StringGridErreurs->setColumnHidden(colDestinataire, AppliEnCours().count(aPaie) == 0);

  const TColor fond = TGestionCouleur::StringToColorVR("JAUNE_VR");
  const QColor fondCode = CouleurQt(fond);
  // The text colour is derived from the background, so the codes stay readable if the theme
  // changes the yellow.
  const QColor texteCode = CouleurQt(KELUtilsTheme::ObtenirCouleurTexteAuto(fond, clBlack));
  const QColor texteErreur = CouleurQt(KELUtilsTheme::ObtenirCouleurMontantNegatif());
  TKELTable& t = *FTable;
  // The print selects the same index in its BeforePrint, which keeps the rows in the same order on
  // screen and on paper.
  t.SetIndexName("SecondKey");
  t.Open();
  for (t.First(); !t.Eof(); t.Next()) {
    // Only "E" sends a row to the errors grid; any other state goes to the processed one.
    const bool erreur = Champ(t, "ETAT_FIC") == "E";
    const std::string type = Champ(t, "TYPE_FIC");
    // A row whose type is neither ACS nor ARS is still listed, but enters none of the four counts.
    // The counts can therefore add up to less than the number of rows shown.
    if (type == "ACS") ++(erreur ? NbACSErreur : NbACSTraite);
    else if (type == "ARS") ++(erreur ? NbARSErreur : NbARSTraite);
    QTableWidget* g = erreur ? StringGridErreurs : StringGridTraites;
    // The row count before the insertion is the index of the new row: with 3 rows present, the new
    // one is row 3.
    const int r = g->rowCount();
    g->insertRow(r);
    // The values stand in column order, the first being the untitled column. The loop below pairs
    // them with the grid columns by index alone.
    const std::string valeurs[] = {"",   Champ(t, "CODE_CAB_CR"), Champ(t, "CODE_DOSS_CR"), Champ(t, "RS_DOSS_CR"),
                                   type, Champ(t, "NOM_FIC"),     SansFinDeLigne(Champ(t, "LIBELLE")), Champ(t, "DEST")};
    for (int c = 0; c < 8; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(StringReplace(valeurs[c], "\r\n", "\n", rfReplaceAll)));
      // The firm and dossier cells keep their bold text and yellow background even on an error
      // row; the error colour goes to the other cells only.
      if (c == colCabinet || c == colDossier) {
        QFont gras = item->font();
        gras.setBold(true);
        item->setFont(gras);
        item->setBackground(fondCode);
        item->setForeground(texteCode);
      } else if (erreur) {
        item->setForeground(texteErreur);
      }
      // The grid takes ownership of the item, so nothing here deletes it.
      g->setItem(r, c, item);
    }
  }
  t.Close();
  const bool erreurs = StringGridErreurs->rowCount() > 0, traites = StringGridTraites->rowCount() > 0;
  // An empty grid loses its tab. With 0 errors and 5 processed files only the second tab remains.
  PageControl->setTabVisible(0, erreurs);
  PageControl->setTabVisible(1, traites);
  LabelACSTraites->setText(QString::number(NbACSTraite));
  LabelACSErreurs->setText(QString::number(NbACSErreur));
  LabelARSTraites->setText(QString::number(NbARSTraite));
  LabelARSErreurs->setText(QString::number(NbARSErreur));
  // Row heights are fitted once the texts are in, since a label may wrap or hold several lines.
  for (QTableWidget* g : {StringGridErreurs, StringGridTraites}) g->resizeRowsToContents();
  return erreurs || traites;
}

// Remplir runs before the modal loop, so an empty batch opens no window at all.
bool TFormCompteRenduACS_ARS::AfficherFeuille() {
  if (!Remplir()) return false;
  ExecuterModal(*this);
  return true;
}

void TFormCompteRenduACS_ARS::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Opens on the errors whenever there are some, otherwise on the processed files. The choice
  // relies on Remplir having filled the grids before the window is shown.
  PageControl->setCurrentIndex(StringGridErreurs->rowCount() > 0 ? 0 : 1);
}

// The print form reads the rows again through its own table object; only the four counts are
// handed over, because the report does not count. The form is declared before the preview and so
// is destroyed after it, which keeps the report alive as long as the preview uses it.
void TFormCompteRenduACS_ARS::XPBitBtnImprClick() {
  TFormEditionCR_ACS_ARS edition(this);
  edition.FTotalACS_T = NbACSTraite;
  edition.FTotalACS_E = NbACSErreur;
  edition.FTotalARS_T = NbARSTraite;
  edition.FTotalARS_E = NbARSErreur;
  TFormPrevisuGen previsu(this);
  edition.BrancherPrevisualisation(previsu);
  TFormeModaleQt forme(previsu);
  KELModal::Executer(forme);
}

bool AfficherCompteRenduACS_ARS() {
  TFormCompteRenduACS_ARS fenetre;
  return fenetre.AfficherFeuille();
}

// ---- Print ------------------------------------------------------------------------------------------------------------

namespace {

// Width shared by the centred titles, the file line and the page number; the label text takes it
// less its indent of 5, that is 185.
constexpr double LargeurPageCR = 190;

}  // namespace

TFormEditionCR_ACS_ARS::TFormEditionCR_ACS_ARS(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionCR_ACS_ARS");
  setWindowTitle("Compte-rendu de traitement des fichiers EDI ACS / ARS");
  EnteteAuto = false;
  FTable = KELBdd::CreerTable("DB_TEMP", "TMP_CR_TRAITEMENT", "PrimaryKey", false, mcComplet);
  FTable->SetName("TableTMP_CR_TRAITEMENT");
  // CreerRapport fills FRapport, so it must come before the line that dereferences it.
  CreerRapport();
  DefinirQuickRep(*FRapport);
  ApresCreation();
}

TFormEditionCR_ACS_ARS::~TFormEditionCR_ACS_ARS() {
  // AfterPrint normally closes the table; this covers a form destroyed while it is still open.
  if (FTable->Active()) FTable->Close();
}

// For firm "C1", dossier "042", name "SARL Exemple" and file "a.edi" of type ACS, the line reads
// "C1 042 SARL Exemple - a.edi (ACS)". With an empty dossier code it is just "a.edi (ACS)", even
// if the firm is filled in.
std::string TFormEditionCR_ACS_ARS::LigneFichier() const {
  TKELTable& t = *FTable;
  const std::string fichier = Champ(t, "NOM_FIC") + " (" + Champ(t, "TYPE_FIC") + ")";
  if (Champ(t, "CODE_DOSS_CR").empty()) return fichier;
  return Champ(t, "CODE_CAB_CR") + " " + Champ(t, "CODE_DOSS_CR") + " " + Champ(t, "RS_DOSS_CR") + " - " + fichier;
}

void TFormEditionCR_ACS_ARS::CreerRapport() {
  TQuickRep& r = qr::NouveauRapport(FRapport, "QuickRepCR_ACS_ARS", TQROrientation::poPortrait,
                                     "Compte-rendu de traitement des fichiers EDI ACS / ARS");
  // The report only borrows the table. FRapport is declared after FTable in the class, so it is
  // destroyed first and never outlives its data.
  r.DataSet = FTable.get();

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 20;
  edi::LibelleEdition(entete, "QRLabelTitre", r.ReportTitle, 0, 2, LargeurPageCR, taCentre, 14, fsGras).Height = 7;
  // Left blank here, as the dossier is read when printing starts; BeforePrint writes the caption.
  TQRLabel& dossier = edi::LibelleEdition(entete, "QRLabelDossier", "", 0, 11, LargeurPageCR, taCentre, 9, fsGras);

  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupEtat");
  groupe.Height = 8;
  // A group header is printed when this value changes between rows, so rows of one state must
  // follow each other in the index that BeforePrint selects.
  groupe.Expression = [this] { return Champ(*FTable, "ETAT_FIC"); };
  edi::ExpressionEdition(groupe, "QRExprEtat", [this] { return Champ(*FTable, "ETAT_FIC") == "T" ? "Traités" : "Erreurs"; }, 0,
               2, 60, fsGras)
      .Font.Taille = 10;

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 10;
  edi::ExpressionEdition(detail, "QRExprFichier", [this] { return LigneFichier(); }, 0, 0.5, LargeurPageCR, fsGras);
  // The label sits under the file line, indented by 5. It wraps and stretches, so a long message
  // is not limited to the height set for the band.
  TQRExpr& texte = edi::ExpressionEdition(
      detail, "QRExprLibelle",
      [this] { return StringReplace(SansFinDeLigne(Champ(*FTable, "LIBELLE")), "\r\n", "\n", rfReplaceAll); }, 5, 5,
      LargeurPageCR - 5);
  texte.WordWrap = true;
  texte.AutoStretch = true;

  auto& fin = r.AjouterBande(TQRBandType::rbSummary, "QRBandTotaux");
  fin.Height = 16;
  // Pointers to members rather than values: the report is built in the constructor, while the
  // caller sets the totals afterwards. Values copied here would always print 0.
  const struct {
    const char* Titre;
    double Gauche;
    int32_t TFormEditionCR_ACS_ARS::*Traites;
    int32_t TFormEditionCR_ACS_ARS::*Erreurs;
  } totaux[] = {{"ACS", 0, &TFormEditionCR_ACS_ARS::FTotalACS_T, &TFormEditionCR_ACS_ARS::FTotalACS_E},
                {"ARS", 60, &TFormEditionCR_ACS_ARS::FTotalARS_T, &TFormEditionCR_ACS_ARS::FTotalARS_E}};
  for (const auto& t : totaux) {
    // The type is appended to the name to keep the names distinct: QRLabelTotalACS and
    // QRLabelTotalARS.
    edi::LibelleEdition(fin, "QRLabelTotal", t.Titre, t.Gauche, 2, 50, taGauche, 9, fsGras).Name += t.Titre;
    // Copied out of the array for the lambdas, which run at print time, when the local array is
    // long gone.
    const auto traites = t.Traites;
    const auto erreurs = t.Erreurs;
    edi::ExpressionEdition(fin, "QRExprTraites", [this, traites] { return "Traité(s) " + std::to_string(this->*traites); },
                 t.Gauche, 7, 50)
        .Name += t.Titre;
    edi::ExpressionEdition(fin, "QRExprErreurs", [this, erreurs] { return "Erreur(s) " + std::to_string(this->*erreurs); },
                 t.Gauche, 11, 50)
        .Name += t.Titre;
  }

  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  pied.Height = 6;
  qr::DonneeSysteme(pied, "QRSysDataHeure", TQRSysDataType::qrsTime, 60, 1, 20);
  qr::DonneeSysteme(pied, "QRSysDataDate", TQRSysDataType::qrsDate, 82, 1, 20);
  TQRLabel& cabinet = edi::LibelleEdition(pied, "QRLabelCabinet", "", 104, 1, 46);
  AjouterNumeroPage(pied, LargeurPageCR);
  // The two label references stay valid after this method returns, since they name objects held by
  // the report and not locals.
  r.BeforePrint = [this, &dossier, &cabinet](TQuickRep&) {
    FTable->SetIndexName("SecondKey");
    if (!FTable->Active()) FTable->Open();
    // Back to the first row for each run, so that printing from the preview starts again from the
    // top.
    FTable->First();
    try {
      // The firm is set before the dossier is asked for: if the dossier part throws, the firm's
      // name is still printed in the footer.
      cabinet.Caption = ContexteEdition().RaisonSocialeCabinet ? ContexteEdition().RaisonSocialeCabinet() : std::string();
      dossier.Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
    } catch (const std::exception&) {
      // Without an open dossier the line stays empty.
      dossier.Caption.clear();
    }
  };
  // Closes what BeforePrint opened; the next run finds the table inactive and opens it again.
  r.AfterPrint = [this](TQuickRep&) { FTable->Close(); };
}

}  // namespace kel
