// The prints of the VAT settings (see F_EditionAsTvaParam.h).
#include "vat/qt/F_EditionAsTvaParam.h"

#include <cmath>
#include <tuple>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/PiedDateHeurePage.h"

namespace kel {

// Builds and previews two tabular reports, one of VAT codes and one of accounts, over memory
// tables that hold nothing but text. ConstruireRapport runs in each form's constructor and fixes
// the columns, so the names given there must match those that Preparer writes to later. Preparer
// refills the table from a query on DB_D_COMPTA, turning dates, rates and flags into text before
// the report sees them, and ends by setting the captions through Entetes. ImprimerParamTva
// prepares both forms, then hands their two reports to a single preview.
TFormEditionAsTvaParamTaux* FormEditionAsTvaParamTaux = nullptr;
TFormEditionAsTvaParamCptHt* FormEditionAsTvaParamCptHt = nullptr;

namespace {

// One column of a report. Champ serves three times: as the field of the memory table, as the
// DataField of the detail text and as the suffix of the control names, so it must be unique within
// a report. Gauche and Largeur are set to leave a gap of 1 between columns: "Code" covers 0 to 18
// and "Date fin" starts at 19.
struct TColonneEdition {
  const char* Champ;
  const char* Titre;
  double Gauche, Largeur;
};

// The report over the memory table of its columns (texts): title and dossier line, the column titles on a shaded
// band, one detail line per row, and the footer with the firm, the date, the time and the page.
void ConstruireRapport(TQuickRep& Rapport, TMemTable& Lignes, const std::vector<TColonneEdition>& Colonnes,
                       TQRLabel*& Titre, TQRLabel*& Dossier, TQRLabel*& Cabinet) {
  // The fields are defined here, before ViderLignes first opens the table. Values are declared as
  // texts of 60 characters, whatever the type of the source column.
  for (const TColonneEdition& c : Colonnes) Lignes.FieldDefs().Add(c.Champ, ftString, 60);
  Rapport.Name = "QuickRep";
  Rapport.Page.Orientation = TQROrientation::poPortrait;
  Rapport.PrintIfEmpty = false;
  Rapport.FirstPageHeader = true;
  Rapport.LastPageFooter = true;
  auto& entete = Rapport.AjouterBande(TQRBandType::rbPageHeader, "EntetePage");
  entete.Height = 26;
  // The title, dossier and firm labels belong to their bands. The caller only gets pointers
  // through the reference parameters, and their captions stay unset until Entetes runs.
  Titre = &entete.Ajouter<TQRLabel>("QRLabelTitre");
  Titre->Left = 10, Titre->Top = 2, Titre->Width = 170, Titre->Height = 7;
  Titre->Font.Taille = 14;
  Titre->Font.Style = fsGras;
  Titre->Alignment = taCentre;
  Dossier = &entete.Ajouter<TQRLabel>("QRLabelNomDossier");
  Dossier->Left = 0, Dossier->Top = 10, Dossier->Width = 190, Dossier->Height = 5;
  auto& fond = entete.Ajouter<TQRShape>("QRShapeTitres");
  fond.Left = 0, fond.Top = 18, fond.Width = 190, fond.Height = 6;
  fond.BrushColor = clSilver;
  fond.BrushStyle = bsSolid;
  fond.PenColor = clSilver;
  for (const TColonneEdition& c : Colonnes) {
    // Titles and detail texts are placed from the same Gauche and Largeur, so moving a column in
    // the caller's list moves both together.
    auto& t = entete.Ajouter<TQRLabel>(std::string("QRLabel") + c.Champ);
    t.Caption = c.Titre;
    t.Left = c.Gauche, t.Top = 19, t.Width = c.Largeur, t.Height = 5;
    t.Font.Style = fsGras;
  }
  auto& detail = Rapport.AjouterBande(TQRBandType::rbDetail, "Detail");
  detail.Height = 5;
  for (const TColonneEdition& c : Colonnes) {
    auto& d = detail.Ajouter<TQRDBText>(std::string("QRDBText") + c.Champ);
    d.DataField = c.Champ;
    d.DataSet = &Lignes;
    d.Left = c.Gauche, d.Width = c.Largeur, d.Height = 5;
  }
  Rapport.DataSet = &Lignes;
  auto& pied = Rapport.AjouterBande(TQRBandType::rbPageFooter, "PiedPage");
  pied.Height = 8;
  Cabinet = &pied.Ajouter<TQRLabel>("QRLabelNomCabinet");
  Cabinet->Left = 0, Cabinet->Top = 2, Cabinet->Width = 80, Cabinet->Height = 5;
  PlacerDateHeurePage(pied, 90, 160, "", "Page : ", 118, 20);
}

// Runs at every Preparer rather than at construction, because the dossier in progress can differ
// from one print to the next while the form is kept.
void Entetes(const std::string& Titre, TQuickRep& Rapport, TQRLabel* LabelTitre, TQRLabel* Dossier, TQRLabel* Cabinet) {
  Rapport.ReportTitle = Titre;
  LabelTitre->Caption = Titre;
  Dossier->Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
  Cabinet->Caption = RaisonSocialeCabinet();
}

// Closing and reopening gives an empty table, so a second Preparer does not add its rows to those
// of the first. The Active test covers the first call, when the table has not been opened yet.
void ViderLignes(TMemTable& Lignes) {
  if (Lignes.Active()) Lignes.Close();
  Lignes.Open();
}

}  // namespace

// ---- Rates ---------------------------------------------------------------------------------------------------------

TFormEditionAsTvaParamTaux::TFormEditionAsTvaParamTaux(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionAsTvaParamTaux");
  setWindowTitle(QString::fromUtf8("Edition du paramètrage TVA (Taux)"));
  FctCode = "RTVA";
  ConstruireRapport(FRapport, FLignes,
                    {{"CODE", "Code", 0, 18},        {"FIN", "Date fin", 19, 18},  {"LIB", "Libellé", 38, 44},
                     {"TAUX", "Taux", 83, 13},       {"DED", "Déductible", 97, 20}, {"CA3D", "CA3", 118, 9},
                     {"CA12D", "CA12", 128, 9},      {"COL", "Collectée", 138, 20}, {"CA3C", "CA3", 159, 9},
                     {"CA12C", "CA12", 169, 9}},
                    FTitre, FDossier, FCabinet);
  DefinirQuickRep(FRapport);
}

TFormEditionAsTvaParamTaux::~TFormEditionAsTvaParamTaux() = default;

// Copies the query row by row into the memory table. The fields are read by position, so the order
// of the SELECT list is part of the logic: inserting a column there shifts every index below.
int TFormEditionAsTvaParamTaux::Preparer() {
  ViderLignes(FLignes);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT TVA_CODE, TVA_DATE_VALIDITE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CA3_DED, TVA_CA12_DED, "
                     "TVA_CPT_COLLECTEE, TVA_CA3_COL, TVA_CA12_COL FROM TVA WHERE TVA_CODE <> 'NON_AFFECTE' "
                     "ORDER BY TVA_CODE, TVA_DATE_VALIDITE");
  int n = 0;
  for (q->First(); !q->Eof(); q->Next(), ++n) {
    FLignes.Append();
    FLignes.FieldByName("CODE").SetAsString(q->Fields()[0]->AsString());
    const TField& fin = *q->Fields()[1];
    // The end date is left blank when it is null or when its whole-day part is 0. The floor drops
    // the time, so a value of 0.5 counts as no date too. The null test comes first and spares the
    // read of the value.
    FLignes.FieldByName("FIN").SetAsString(fin.IsNull() || std::floor(fin.AsDateTime()) == 0 ? std::string()
                                                                                            : DateToStr(fin.AsDateTime()));
    FLignes.FieldByName("LIB").SetAsString(q->Fields()[2]->AsString());
    // The rate goes through Currency before it is compared with zero, so the test and the printed
    // text use the same value. A null rate and a rate of 0 both print as blank.
    const Currency taux = q->Fields()[3]->IsNull() ? Currency() : Currency::DepuisDouble(q->Fields()[3]->AsFloat());
    FLignes.FieldByName("TAUX").SetAsString(taux == Currency() ? std::string() : KELFormater::Nombre(taux, ktcMonnetaire));
    const char* colonnes[] = {"DED", "CA3D", "CA12D", "COL", "CA3C", "CA12C"};
    // The six names follow the SELECT list from position 4: DED takes field 4 (TVA_CPT_DEDUCTIBLE)
    // and CA12C, with i = 5, takes field 9 (TVA_CA12_COL).
    for (int i = 0; i < 6; ++i) FLignes.FieldByName(colonnes[i]).SetAsString(q->Fields()[4 + i]->AsString());
    FLignes.Post();
  }
  FLignes.First();
  Entetes("Edition paramètrage des taux de TVA", FRapport, FTitre, FDossier, FCabinet);
  return n;
}

// The row counts returned by the two Preparer calls are not used, since PrintIfEmpty is false on
// each report. The list holds plain pointers to reports owned by the two forms, which must
// therefore outlive the preview. The rates come first, then the accounts.
void TFormEditionAsTvaParamTaux::ImprimerParamTva() {
  MultiQuickRep.ListeQuickReports.clear();
  Preparer();
  FormEditionAsTvaParamCptHt->Preparer();
  MultiQuickRep.ListeQuickReports = {&FRapport, &FormEditionAsTvaParamCptHt->Rapport()};
  MultiQuickRep.Previsualiser();
}

// ---- Accounts ---------------------------------------------------------------------------------------------------------

TFormEditionAsTvaParamCptHt::TFormEditionAsTvaParamCptHt(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionAsTvaParamCptHt");
  setWindowTitle(QString::fromUtf8("Edition du paramètrage TVA (Comptes de tiers et comptes HT)."));
  FctCode = "RTVA";
  ConstruireRapport(FRapport, FLignes,
                    {{"NUM", "Numéro", 0, 24},   {"LIB", "Libellé", 25, 62}, {"HT", "Compte HT", 88, 24},
                     {"CODE", "Code TVA", 113, 20}, {"IC", "I.C.", 134, 10},  {"DED", "Ded.", 145, 10},
                     {"CA3", "CA3", 156, 12},    {"CA12", "CA12", 169, 12}},
                    FTitre, FDossier, FCabinet);
  DefinirQuickRep(FRapport);
}

TFormEditionAsTvaParamCptHt::~TFormEditionAsTvaParamCptHt() = default;

// Same course as the rates form: empty the table, copy the rows by field position, go back to the
// first row, then set the captions.
int TFormEditionAsTvaParamCptHt::Preparer() {
  ViderLignes(FLignes);
  // An account needs only one of the two columns to pass its test. An account where both are NULL
  // drops out, because a comparison with NULL is never true in SQL.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB, CPT_COMPTE_REF, TVA_CODE, CPT_INTRA_COMM, CPT_TYPE_TVA, CPT_CA3, CPT_CA12 "
                     "FROM COMPTE WHERE (CPT_COMPTE_REF <> '' OR TVA_CODE <> '') ORDER BY CPT_CATEG, CPT_CODE");
  int n = 0;
  for (q->First(); !q->Eof(); q->Next(), ++n) {
    FLignes.Append();
    const char* colonnes[] = {"NUM", "LIB", "HT", "CODE"};
    // The first four names match SELECT positions 0 to 3; the flag and the last three texts follow
    // at positions 4 to 7.
    for (int i = 0; i < 4; ++i) FLignes.FieldByName(colonnes[i]).SetAsString(q->Fields()[i]->AsString());
    const TField& ic = *q->Fields()[4];
    // The null test guards AsBoolean, so an account whose flag was never filled in is shown like
    // one whose flag is false.
    FLignes.FieldByName("IC").SetAsString(!ic.IsNull() && ic.AsBoolean() ? "X" : "");
    FLignes.FieldByName("DED").SetAsString(q->Fields()[5]->AsString());
    FLignes.FieldByName("CA3").SetAsString(q->Fields()[6]->AsString());
    FLignes.FieldByName("CA12").SetAsString(q->Fields()[7]->AsString());
    FLignes.Post();
  }
  FLignes.First();
  Entetes("Edition paramètrage des comptes de tiers et des comptes HT", FRapport, FTitre, FDossier, FCabinet);
  return n;
}

}  // namespace kel
