// The cheque list (see E_KELBanqueEditionCheque.h).
#include "accounting/bank/qt/E_KELBanqueEditionCheque.h"

#include <algorithm>
#include <cmath>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "accounting/bank/qt/PlacementEditionBanque.h"

namespace kel {

namespace {

// Builds the printed cheque list of one bank account from rows handed in by the caller. The
// constructor lays out the bands once and gives them callbacks; Construire then fills
// TMP_KELBANK_CHEQUE and opens the query that those callbacks read through Champ while the report
// prints. The running total, the last cheque number and the first-row flag are shared between the
// bands, so their resets must come before the first row is printed. Construire has to return true
// before there is anything to print.
std::string LitCheque(const std::string& T, size_t Longueur) { return EntreGuillemetsDoubles(T.substr(0, std::min(T.size(), Longueur))); }

}  // namespace

TFormKELBanqueEditionCheque::TFormKELBanqueEditionCheque(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormKELBanqueEditionCheque");
  setWindowTitle("Edition des chèques");
  FRapport.Name = "QuickRepKELBanqueCheque";
  FRapport.ReportTitle = "Liste des chèques établis et/ou manquants";
  // Headings and detail expressions are tied only by their positions: each left and width given
  // here is repeated on the detail band below, and the last column ends at 170 + 20 = 190, the
  // width of the rule. Move a column in both places.
  FDossier = &banque::EnteteBanque(FRapport, 28, 11, 21,
                                   {{"QRLabelDate", "Date", 2, 22, taGauche}, {"QRLabelNum", "N° chèque", 25, 22, taGauche},
                                    {"QRLabelLibelle", "Libellé", 48, 55, taGauche}, {"QRLabelNature", "Nature", 104, 40, taGauche},
                                    {"QRLabelDepense", "Dépense", 145, 22, taDroite}, {"QRLabelEtat", "Etat", 170, 20, taGauche}});

  auto& groupe = banque::GroupeCompteBanque(FRapport, 7, [this](const char* Nom) { return Champ(Nom); }, FCompte);
  groupe.ForceNewPage = true;
  // Runs before the rows of the account, so the total starts from zero here and the detail band
  // can add to it.
  groupe.BeforePrint = [this](TQRCustomBand&, bool&) {
    TotalDepense = Currency();
    const KELValSQL& sql = KELValSQLJet::Instance();
    auto b = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT BQE_LIB FROM BANQUE WHERE BQE_ETAB = " + sql.Texte(Champ("TMP_BQ_ETAB")) +
                                                     " AND BQE_GUICHET = " + sql.Texte(Champ("TMP_BQ_GUICHET")) + " AND BQE_CPT = " +
                                                     sql.Texte(Champ("TMP_BQ_COMPTE")));
    b->First();
    // An account with no row in BANQUE still gets its heading: the label is left empty and the
    // three account codes follow the dash.
    FCompte->Caption = "Compte bancaire " + (b->Eof() ? std::string() : b->FieldByName("BQE_LIB").AsString()) + " - " +
                       Champ("TMP_BQ_ETAB") + " " + Champ("TMP_BQ_GUICHET") + " " + Champ("TMP_BQ_COMPTE");
  };

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  // The bit column is read back as text, so "1", "True" and "Vrai" in any case all count as set.
  // The lambda is copied into the expressions that use it, because they run long after the
  // constructor has returned.
  const auto manquant = [this] { return Champ("TMP_AJOUT") == "1" || UpperCase(Champ("TMP_AJOUT")) == "TRUE" || UpperCase(Champ("TMP_AJOUT")) == "VRAI"; };
  banque::ExpressionBanque(detail, "QRExprDate", 2, 22, taGauche, [this, manquant] {
    if (manquant()) return std::string("__________");
    // The floor drops the time of day, for example 45366.6 becomes 45366; a null date prints as
    // blank.
    return FRequete && !FRequete->FieldByName("TMP_LI_DATE").IsNull() ? DateToStr(std::floor(FRequete->FieldByName("TMP_LI_DATE").AsDateTime()))
                                                                      : std::string();
  });
  banque::ExpressionBanque(detail, "QRExprNum", 25, 22, taGauche, [this] { return Champ("TMP_NUM_CHEQUE"); });
  banque::ExpressionBanque(detail, "QRExprLibelle", 48, 55, taGauche, [this, manquant] { return manquant() ? std::string() : Champ("TMP_LI_LIB"); });
  banque::ExpressionBanque(detail, "QRExprNature", 104, 40, taGauche, [this] { return Champ("TMP_LI_NATURE"); });
  banque::ExpressionBanque(detail, "QRExprDepense", 145, 22, taDroite, [this] {
    // Null and zero debits both print as blank rather than as 0.00.
    const Currency d = FRequete && !FRequete->FieldByName("TMP_LI_DEBM").IsNull() ? FRequete->FieldByName("TMP_LI_DEBM").AsCurrency() : Currency();
    return d == Currency() ? std::string() : FloatToStrFixe(d.EnDouble(), 2);
  });
  banque::ExpressionBanque(detail, "QRExprEtat", 170, 20, taGauche, [this] { return Champ("TMP_ETAT"); });
  FRupture = &detail.Ajouter<TQRShape>("QRShapeRupture");
  FRupture->Shape = TQRShapeType::qrsHorLine;
  FRupture->Left = 0, FRupture->Top = 0, FRupture->Width = 190, FRupture->Height = 1;
  // Compares the row with the previous one before storing its number. With 101, 102, 102, 105 only
  // the last row gets the rule: a repeated number and the next number both count as continuous. A
  // null number is taken as 0.
  detail.BeforePrint = [this](TQRCustomBand&, bool&) {
    const int64_t n = FRequete && !FRequete->FieldByName("TMP_NUM_CHEQUE").IsNull() ? FRequete->FieldByName("TMP_NUM_CHEQUE").AsInteger() : 0;
    // A break in the numbers is shown by a rule above the row.
    FRupture->Enabled = !FPremiereLigne && n != FNumCheque && n != FNumCheque + 1;
    FPremiereLigne = false;
    FNumCheque = n;
    // The total grows as rows are printed, not by a query, so it is complete only when the footer
    // prints.
    if (FRequete && !FRequete->FieldByName("TMP_LI_DEBM").IsNull()) TotalDepense += FRequete->FieldByName("TMP_LI_DEBM").AsCurrency();
  };
  auto& bas = FRapport.AjouterBande(TQRBandType::rbGroupFooter, "QRBandBasGroupe");
  bas.Height = 7;
  groupe.FooterBand = &bas;
  banque::LibelleBanque(bas, "QRLabelTotal", "Total", 104, 1, 40).Font.Style = fsGras;
  FTotal = &banque::LibelleBanque(bas, "QRLabelTotalD", "", 145, 1, 22, taDroite);
  // The caption is set at print time because the total is still zero when the band is built.
  bas.BeforePrint = [this](TQRCustomBand&, bool&) { FTotal->Caption = FloatToStrFixe(TotalDepense.EnDouble(), 2); };
  banque::PiedBanque(FRapport, *FDossier, [this] {
    // Puts the number memory back to its starting state. Otherwise a second run of the same report
    // would compare its first row with the last row of the run before.
    FNumCheque = 0;
    FPremiereLigne = true;
  });
  DefinirQuickRep(FRapport);
}

// Defaulted here and not in the header, where TKELQuery is only declared: the unique_ptr needs the
// full type to delete it.
TFormKELBanqueEditionCheque::~TFormKELBanqueEditionCheque() = default;

// Gives an empty string when no query is open, at the end of the rows or on null, so the callbacks
// can call it at any time.
std::string TFormKELBanqueEditionCheque::Champ(const char* Nom) const {
  if (!FRequete || !FRequete->Active() || FRequete->Eof() || FRequete->FieldByName(Nom).IsNull()) return std::string();
  return FRequete->FieldByName(Nom).AsString();
}

bool TFormKELBanqueEditionCheque::Construire(const std::string& Ban, const std::string& Gui, const std::string& Cpt,
                                             const std::vector<TLigneCheque>& Lignes) {
  // The report holds a plain pointer to the query, so it is detached before the query is
  // destroyed, and the query is closed before its table is dropped.
  FRapport.DataSet = nullptr;
  FRequete.reset();
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  DataModuleBDDCommun().RafraichirDBTemp();
  KELBdd::DetruireTableTemp(temp, "TMP_KELBANK_CHEQUE");
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_KELBANK_CHEQUE (TMP_BQ_CODE COUNTER, CABDOS_CODE TEXT (21), TMP_CODE INTEGER, TMP_BQ_ETAB TEXT "
                            "(5), TMP_BQ_GUICHET TEXT (5), TMP_BQ_COMPTE TEXT (11), TMP_PERD DATETIME, TMP_PERF DATETIME, TMP_TRANSFERT "
                            "DATETIME, TMP_LI_DATE DATETIME, TMP_LI_NATURE TEXT (32), TMP_LI_LIB TEXT (40), TMP_NUM_CHEQUE LONG, TMP_LI_DEBM "
                            "DOUBLE, TMP_LI_CREM DOUBLE, TMP_AJOUT BIT, TMP_ETAT TEXT (32))");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON TMP_KELBANK_CHEQUE (TMP_BQ_CODE) WITH PRIMARY");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX SecondKey ON TMP_KELBANK_CHEQUE (TMP_NUM_CHEQUE)");
  DataModuleBDDCommun().RafraichirDBTemp();
  // Texts are cut to the widths declared in the table above. A date of 0 or a negative number is
  // stored as NULL, which the callbacks test for.
  for (const TLigneCheque& l : Lignes)
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_KELBANK_CHEQUE (CABDOS_CODE, TMP_BQ_ETAB, TMP_BQ_GUICHET, TMP_BQ_COMPTE, TMP_LI_DATE, "
                              "TMP_LI_NATURE, TMP_LI_LIB, TMP_NUM_CHEQUE, TMP_LI_DEBM, TMP_LI_CREM, TMP_AJOUT, TMP_ETAT) VALUES (" +
                                  LitCheque(CodeCabinetEnCours() + CodeDossierEnCours(), 21) + ", " + LitCheque(Ban, 5) + ", " +
                                  LitCheque(Gui, 5) + ", " + LitCheque(Cpt, 11) + ", " +
                                  (l.Date > 0 ? KELValSQLJet::Instance().LaDate(l.Date) : std::string("NULL")) + ", " +
                                  LitCheque(l.Nature, 32) + ", " + LitCheque(l.Libelle, 40) + ", " +
                                  (l.Numero >= 0 ? std::to_string(l.Numero) : std::string("NULL")) + ", " +
                                  KELValSQL::Monnaie(l.Depense) + ", 0, " + (l.Manquant ? "TRUE" : "FALSE") + ", " +
                                  LitCheque(l.Etat, 32) + ")");
  // The table exists but stays empty, and no query is left open.
  if (Lignes.empty()) return false;
  // The counter settles equal numbers, so several rows for one cheque keep the order of Lignes.
  FRequete = KELBdd::CreerRequete(temp, "SELECT * FROM TMP_KELBANK_CHEQUE ORDER BY TMP_NUM_CHEQUE, TMP_BQ_CODE");
  FRequete->First();
  FRapport.DataSet = FRequete.get();
  return true;
}

}  // namespace kel
