// The lists of the firm's statements (see E_KELBanqueEditionListeReleve.h).
#include "accounting/bank/qt/E_KELBanqueEditionListeReleve.h"

#include <cstdlib>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Prints the firm's bank statements as a simple list, one row per statement, or as a detailed
// list, one page group per statement with its lines. Both forms share a base that turns the chosen
// filters into SQL, draws the page frame and reads the current row for the print callbacks. Each
// Construire reads the headers through LireEntetes, copies them into TMP_REL_BQ, a table that both
// lists drop and recreate with different columns, then opens it through Ouvrir. Rows print in the
// order they were inserted, so the insertion order is the order of the list.
std::string LitListe(const std::string& T, size_t Longueur) { return EntreGuillemetsDoubles(T.substr(0, std::min(T.size(), Longueur))); }
// A zero date is written as NULL, and Date() turns NULL back into 0, so "no date" survives the
// trip through the work table.
std::string DateListe(TDateTime D) { return D > 0 ? KELValSQLJet::Instance().LaDate(D) : std::string("NULL"); }
// For printed text only; amounts that go into SQL are written by KELValSQL::Monnaie.
std::string MontantListe(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// Upper limit on the codes put in one IN list when the detailed list reads its lines; it keeps the
// SQL text bounded however many statements are selected.
constexpr size_t RelevesParListe = 200;

}  // namespace

TEditionListeReleves::TEditionListeReleves(QWidget* Parent) : TFicheBDDEdition(Parent) {
  GestionMilliard = true;
  FRapport.ReportTitle = "Liste des relevés bancaires";
}

TEditionListeReleves::~TEditionListeReleves() = default;

// Runs the Construire of the actual list inside the wait window. The result comes back through the
// captured variable, which stays false unless the work sets it.
bool TEditionListeReleves::ChargementEdition() {
  bool charge = false;
  TAttente attente("Attente");
  attente.SetTitre("Chargement des relevés...");
  attente.SurTraitement = [&](TAttente*) { charge = Construire(); };
  attente.Executer();
  return charge;
}

// These three readers share one guard: no open query, end of rows or a null field gives an empty
// string, a zero amount or a zero date. The print callbacks rely on it and make no checks of their
// own.
std::string TEditionListeReleves::Champ(const char* Nom) const {
  if (!FRequete || !FRequete->Active() || FRequete->Eof() || FRequete->FieldByName(Nom).IsNull()) return std::string();
  return FRequete->FieldByName(Nom).AsString();
}
Currency TEditionListeReleves::Montant(const char* Nom) const {
  if (!FRequete || !FRequete->Active() || FRequete->Eof() || FRequete->FieldByName(Nom).IsNull()) return Currency();
  return FRequete->FieldByName(Nom).AsCurrency();
}
TDateTime TEditionListeReleves::Date(const char* Nom) const {
  if (!FRequete || !FRequete->Active() || FRequete->Eof() || FRequete->FieldByName(Nom).IsNull()) return 0;
  // Keeps the day only, so a stored time never reaches the print or the comparisons with 0.
  return std::floor(FRequete->FieldByName(Nom).AsDateTime());
}

// Builds the WHERE and ORDER BY shared by both lists. It only names columns of KEL_BANQUE, so it
// can be appended to any selection from that table.
std::string TEditionListeReleves::Conditions() const {
  const KELValSQL& sql = KELValSQLJet::Instance();
  std::string r = "WHERE (CAB_CODE =" + sql.Texte(CodeCabinetEnCours()) + ")" +
                  (EnCours ? " AND (KEL_TRANSFERT = 0) " : " AND (KEL_TRANSFERT <> 0) ");
  // The period counts only when both bounds are filled and both parse; one bad or missing date
  // drops the whole condition without a message. The statement must lie entirely inside: for 01/01
  // to 31/01, one running from 15/12 to 15/01 is left out.
  TDateTime d = 0, f = 0;
  if (!DateDeb.empty() && !DateFin.empty() && TryStrToDate(DateDeb, d) && TryStrToDate(DateFin, f))
    r += "AND (KEL_PERD >= " + sql.LaDate(d) + ") AND (KEL_PERF <= " + sql.LaDate(f) + ") ";
  // Also needs both bounds. The codes are compared as text, so "D10" falls between "D1" and "D2".
  if (!DossDeb.empty() && !DossFin.empty()) r += "AND (DOS_CODE >= " + sql.Texte(DossDeb) + ") AND (DOS_CODE <= " + sql.Texte(DossFin) + ") ";
  return r + "ORDER BY DOS_CODE, KEL_PERD";
}

// Called first by each list's constructor, since it creates the page header and sets FSousTitre
// and FDossier; the caller then adds its own bands.
void TEditionListeReleves::Cadre(const char* TypeEdition, const std::vector<banque::TColonneBanque>& Colonnes) {
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  entete.Height = 36;
  banque::TitreBanque(entete, "Liste des relevés bancaires");
  FSousTitre = &banque::LibelleBanque(entete, "QRLabelSousTitre", "", 20, 10, 150, taCentre);
  banque::LibelleBanque(entete, "QRLabelTypeEdition", TypeEdition, 20, 16, 150, taCentre);
  FDossier = &banque::LibelleBanque(entete, "QRLabelDossier", "", 0, 22, 190);
  banque::ColonnesBanque(entete, 30, Colonnes);
  // The subtitle is chosen when the page prints, so a change of EnCours after construction is
  // taken into account.
  entete.BeforePrint = [this](TQRCustomBand&, bool&) { FSousTitre->Caption = EnCours ? "En cours d'affectation" : "Transférés"; };
  banque::PiedBanque(FRapport, *FDossier);
}

// FRequete keeps ownership while the report only borrows the pointer, so the query must stay alive
// for as long as the report reads from it.
void TEditionListeReleves::Ouvrir(const std::string& Requete) {
  FRequete = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), Requete);
  FRequete->First();
  FRapport.DataSet = FRequete.get();
}

// ---- The simple list -------------------------------------------------------------------------------------------

TFormKELBanqueEditionListeReleve::TFormKELBanqueEditionListeReleve(QWidget* Parent) : TEditionListeReleves(Parent) {
  setObjectName("FormKELBanqueEditionListeReleve");
  FRapport.Name = "QuickRepListReleve";
  // The detail expressions below repeat these lefts and widths, and the last column ends at 171 +
  // 19 = 190. A column has to be moved in both places.
  Cadre("Edition Simplifiée", {{"QRLabelDos", "Code Dos.", 0, 16, taGauche},
                               {"QRLabelBanque", "Banque", 17, 30, taGauche},
                               {"QRLabelRef", "Référence de compte", 48, 34, taGauche},
                               {"QRLabelAvanc", "% avanc.", 83, 12, taDroite},
                               {"QRLabelDeb", "Date début relevé", 96, 18, taGauche},
                               {"QRLabelFin", "Date fin relevé", 115, 18, taGauche},
                               {"QRLabelTransf", "Date transf.", 134, 16, taGauche},
                               {"QRLabelSoldeInit", "Solde Init.", 151, 19, taDroite},
                               {"QRLabelSoldeFin", "Solde Fin.", 171, 19, taDroite}});
  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "DetailBand");
  detail.Height = 5;
  // The balances of a dossier the collaborator may not open are not shown.
  const auto droit = [this] { return AutoriserFonctionDossier(CodeCollaborateur(), "TOUV", Champ("DOS_CODE")); };
  banque::ExpressionBanque(detail, "QRExprDos", 0, 16, taGauche, [this] { return Champ("DOS_CODE"); });
  banque::ExpressionBanque(detail, "QRExprBanque", 17, 30, taGauche, [this] { return Champ("BQE_LIB"); });
  banque::ExpressionBanque(detail, "QRExprRef", 48, 34, taGauche, [this] { return Champ("REF_BQ"); });
  // Printed without a sign because the heading already carries it; this list calls LireEntetes
  // with false for that reason.
  banque::ExpressionBanque(detail, "QRExprAvanc", 83, 12, taDroite, [this] { return Champ("ACHVT"); });
  banque::ExpressionBanque(detail, "QRExprDeb", 96, 18, taGauche, [this] { return DateToStr(Date("DEB_REL")); });
  banque::ExpressionBanque(detail, "QRExprFin", 115, 18, taGauche, [this] { return DateToStr(Date("FIN_REL")); });
  // A statement not yet transferred has a zero date, printed as blank.
  banque::ExpressionBanque(detail, "QRExprTransf", 134, 16, taGauche, [this] { return Date("DATE_TRANSF") > 0 ? DateToStr(Date("DATE_TRANSF")) : std::string(); });
  // The right is checked for the dossier of the row being printed, so one list can mix amounts and
  // "aucun droit".
  banque::ExpressionBanque(detail, "QRExprSoldeInit", 151, 19, taDroite, [this, droit] { return droit() ? MontantListe(Montant("SOLDE_DEB")) : "aucun droit"; });
  banque::ExpressionBanque(detail, "QRExprSoldeFin", 171, 19, taDroite, [this, droit] { return droit() ? MontantListe(Montant("SOLDE_FIN")) : "aucun droit"; });
  DefinirQuickRep(FRapport);
}

namespace {

// One statement as both lists need it, already converted: a zero date means none, and an empty
// Achvt or Lib prints as blank.
struct TEnteteListe {
  int32_t Code = 0;
  std::string Dos, Achvt, Ref, Lib;
  TDateTime Deb = 0, Fin = 0, Transf = 0;
  Currency SoldeDeb, SoldeFin;
};

// The statements of a query with their header values (bank label from the commons' BANQUE).
std::vector<TEnteteListe> LireEntetes(const std::string& Requete, bool PourcentAvecSigne) {
  // Every selection names KEL_CODE first.
  std::vector<TEnteteListe> r;
  const KELValSQL& sql = KELValSQLJet::Instance();
  auto q = KELBdd::CreerRequete("DB_C_COMPTA", Requete);
  // Both helpers hold the query by reference and read its current row, so they are valid only
  // inside the loop below.
  const auto texte = [&q](const char* Nom) { return q->FieldByName(Nom).IsNull() ? std::string() : q->FieldByName(Nom).AsString(); };
  const auto date = [&q](const char* Nom) { return q->FieldByName(Nom).IsNull() ? TDateTime(0) : std::floor(q->FieldByName(Nom).AsDateTime()); };
  for (q->First(); !q->Eof(); q->Next()) {
    TEnteteListe e;
    e.Code = q->FieldByName("KEL_CODE").AsInteger();
    e.Dos = texte("DOS_CODE");
    // Null or negative progress leaves the text empty. Otherwise 75 gives "75", or "75 %" with the
    // sign; the longest expected value, "100 %", is exactly the five characters of ACHVT.
    if (!q->FieldByName("KEL_AVANC").IsNull() && q->FieldByName("KEL_AVANC").AsInteger() >= 0)
      e.Achvt = std::to_string(q->FieldByName("KEL_AVANC").AsInteger()) + (PourcentAvecSigne ? " %" : "");
    // Codes of 5, 5 and 11 characters with two spaces make 23, the width of REF_BQ; a longer
    // reference would be cut on insertion.
    e.Ref = texte("KEL_BQBAN") + " " + texte("KEL_BQGUI") + " " + texte("KEL_BQCPT");
    e.Deb = date("KEL_PERD");
    e.Fin = date("KEL_PERF");
    e.Transf = date("KEL_TRANSFERT");
    e.SoldeDeb = q->FieldByName("KEL_SLDD").IsNull() ? Currency() : q->FieldByName("KEL_SLDD").AsCurrency();
    e.SoldeFin = q->FieldByName("KEL_SLDF").IsNull() ? Currency() : q->FieldByName("KEL_SLDF").AsCurrency();
    // One lookup per statement, on all three parts of the account.
    auto b = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT BQE_LIB FROM BANQUE WHERE BQE_ETAB = " + sql.Texte(texte("KEL_BQBAN")) +
                                                     " AND BQE_GUICHET = " + sql.Texte(texte("KEL_BQGUI")) + " AND BQE_CPT = " +
                                                     sql.Texte(texte("KEL_BQCPT")));
    b->First();
    // A statement whose account is not in BANQUE is kept, with an empty label.
    if (!b->Eof()) e.Lib = b->FieldByName("BQE_LIB").AsString();
    r.push_back(std::move(e));
  }
  return r;
}

}  // namespace

bool TFormKELBanqueEditionListeReleve::Construire() {
  // Detach the report first, then close the query: the report has only a plain pointer to it, and
  // the query reads the table about to be dropped.
  FRapport.DataSet = nullptr;
  FRequete.reset();
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  DataModuleBDDCommun().RafraichirDBTemp();
  // The table left by an earlier run, possibly by the detailed list with its other columns, has to
  // go before the CREATE.
  KELBdd::DetruireTableTemp(temp, "TMP_REL_BQ");
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_REL_BQ (ID_CODE COUNTER, DOS_CODE TEXT(10), ACHVT TEXT(5), DEB_REL DATETIME, DATE_TRANSF "
                            "DATETIME, FIN_REL DATETIME, REF_BQ TEXT(23), SOLDE_DEB DOUBLE, SOLDE_FIN DOUBLE, BQE_LIB TEXT(50));");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON TMP_REL_BQ (ID_CODE) WITH PRIMARY");
  DataModuleBDDCommun().RafraichirDBTemp();
  const std::vector<TEnteteListe> entetes =
      LireEntetes("SELECT KEL_CODE, KEL_BQCPT, DOS_CODE, KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF, KEL_AVANC, KEL_TRANSFERT, KEL_BQBAN, KEL_BQGUI FROM "
                  "KEL_BANQUE " + Conditions(),
                  false);
  // The counter ID_CODE numbers the rows as they are inserted, which carries the dossier and start
  // date order of Conditions over to the print. Texts are cut to the column widths of the CREATE
  // above.
  for (const TEnteteListe& e : entetes)
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_REL_BQ (DOS_CODE, ACHVT, DEB_REL, DATE_TRANSF, FIN_REL, REF_BQ, SOLDE_DEB, SOLDE_FIN, "
                              "BQE_LIB) VALUES (" +
                                  LitListe(e.Dos, 10) + ", " + LitListe(e.Achvt, 5) + ", " + DateListe(e.Deb) + ", " + DateListe(e.Transf) +
                                  ", " + DateListe(e.Fin) + ", " + LitListe(e.Ref, 23) + ", " + KELValSQL::Monnaie(e.SoldeDeb) + ", " +
                                  KELValSQL::Monnaie(e.SoldeFin) + ", " + LitListe(e.Lib, 50) + ")");
  // Nothing to print: the table is left empty and no query is opened.
  if (entetes.empty()) return false;
  Ouvrir("SELECT * FROM TMP_REL_BQ ORDER BY ID_CODE");
  return true;
}

// ---- The detailed list -----------------------------------------------------------------------------------------

TFormKELBanqueEditionListRelDetail::TFormKELBanqueEditionListRelDetail(QWidget* Parent) : TEditionListeReleves(Parent) {
  setObjectName("FormKELBanqueEditionListRelDetail");
  FRapport.Name = "QuickRepListReleve";
  Cadre("Edition Détaillée", {{"QRLabelCompte", "Compte", 0, 22, taGauche},
                              {"QRLabelDate", "Date", 23, 18, taGauche},
                              {"QRLabelPiece", "Pièce", 42, 18, taGauche},
                              {"QRLabelLib", "Libellé de l'écriture", 61, 60, taGauche},
                              {"QRLabelDebit", "Débit", 122, 22, taDroite},
                              {"QRLabelCredit", "Crédit", 145, 22, taDroite},
                              {"QRLabelNature", "Nature", 169, 21, taGauche}});
  // Each print starts on white with line group 0; each statement's header starts its lines at group 0 again.
  FRapport.BeforePrint = [this, pied = FRapport.BeforePrint](TQuickRep& Rapport) {
    Lot = 0;
    Teinte = false;
    // This is the handler that was in place when the lambda was built, so the assignment has to
    // come after Cadre. Without this call the earlier handler would simply be replaced.
    if (pied) pied(Rapport);
  };
  auto& groupe = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupReleve");
  // A new group starts whenever KEL_CODE changes from one row to the next, so the rows of a
  // statement must be consecutive in the table or its header would print again.
  groupe.Expression = [this] { return Champ("KEL_CODE"); };
  groupe.ForceNewPage = true;
  groupe.Height = 24;
  // The pointers are copied into the callback below, which outlives this array.
  TQRLabel* entetes[6];
  const char* const noms[] = {"QRLabelGrDos", "QRLabelGrRef", "QRLabelGrBanque", "QRLabelGrAchvt", "QRLabelGrPeriode", "QRLabelGrTransf"};
  // Fills two columns of three rows: i = 3 gives left 95 and top 7, i = 5 gives left 95 and top
  // 13. The division i / 2 is a whole-number one.
  for (int i = 0; i < 6; ++i) entetes[i] = &banque::LibelleBanque(groupe, noms[i], "", (i % 2) * 95.0, 1 + (i / 2) * 6.0, 94);
  TQRLabel& soldes = banque::LibelleBanque(groupe, "QRLabelGrSoldes", "", 0, 19, 190);
  // The header values are read from the first row of the group, which is why each row of the table
  // repeats them.
  groupe.BeforePrint = [this, entetes, &soldes](TQRCustomBand&, bool&) {
    entetes[0]->Caption = "Code Dossier " + Champ("DOS_CODE");
    entetes[1]->Caption = "Référence du compte " + Champ("REF_BQ");
    entetes[2]->Caption = "Banque " + Champ("BQE_LIB");
    entetes[3]->Caption = "Achèvement " + Champ("ACHVT");
    entetes[4]->Caption = "Relevé du " + DateToStr(Date("DEB_REL")) + " au " + DateToStr(Date("FIN_REL"));
    entetes[5]->Caption = "Date de transfert " + (Date("DATE_TRANSF") > 0 ? DateToStr(Date("DATE_TRANSF")) : std::string());
    soldes.Caption = "Solde Initial  " + MontantListe(Montant("SOLDE_DEB")) + "    Solde Final  " + MontantListe(Montant("SOLDE_FIN"));
    // Only the line group is reset; the current tint carries over from the statement before.
    Lot = 0;
  };
  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  // The band's background, first so that the texts print over it.
  auto& fond = detail.Ajouter<TQRShape>("QRShapeFond");
  fond.Left = 0, fond.Top = 0, fond.Width = 190, fond.Height = 5;
  fond.BrushStyle = bsSolid;
  // Shades line groups alternately: from white, lots 0, 0, 1, 1, 2 print white, white, tinted,
  // tinted, white. The colour changes when the lot differs from the previous row's, whatever its
  // value, so gaps in the numbers do not matter.
  detail.BeforePrint = [this, &fond](TQRCustomBand&, bool&) {
    // An empty text gives 0, the same value as a line stored without a lot.
    const int32_t lot = std::atoi(Champ("LOT").c_str());
    // A row with no nature is white and puts the tint back to white, but leaves Lot as it was.
    if (Champ("NAT").empty()) {
      fond.BrushColor = fond.PenColor = clWhite;
      Teinte = false;
      return;
    }
    if (lot != Lot) Teinte = !Teinte;
    // Stored after the comparison, for the next row.
    Lot = lot;
    fond.BrushColor = fond.PenColor = Teinte ? CouleurTeinte : clWhite;
  };
  // The "Aucune ventilation" row has no nature: neither amounts nor nature are printed for it.
  const auto avecNature = [this] { return !Champ("NAT").empty(); };
  banque::ExpressionBanque(detail, "QRExprCompte", 0, 22, taGauche, [this] { return Champ("CPT_CODE"); });
  banque::ExpressionBanque(detail, "QRExprDate", 23, 18, taGauche, [this] { return Date("DATE_ECR") > 0 ? DateToStr(Date("DATE_ECR")) : std::string(); });
  banque::ExpressionBanque(detail, "QRExprPiece", 42, 18, taGauche, [this] { return Champ("PIECE"); });
  banque::ExpressionBanque(detail, "QRExprLib", 61, 60, taGauche, [this] { return Champ("LIB_ECR"); });
  banque::ExpressionBanque(detail, "QRExprDebit", 122, 22, taDroite, [this, avecNature] { return avecNature() ? MontantListe(Montant("DEB_ECR")) : std::string(); });
  banque::ExpressionBanque(detail, "QRExprCredit", 145, 22, taDroite, [this, avecNature] { return avecNature() ? MontantListe(Montant("CRE_ECR")) : std::string(); });
  // A letter not in the table prints as blank.
  banque::ExpressionBanque(detail, "QRExprNature", 169, 21, taGauche, [this] {
    static const std::map<std::string, std::string> natures = {
        {"A", "Automatique"}, {"I", " Ignorée"}, {"M", " Modifiée"}, {"O", " Origine"}, {"S", " Saisie"}};
    const auto n = natures.find(Champ("NAT"));
    return n == natures.end() ? std::string() : n->second;
  });
  DefinirQuickRep(FRapport);
}

// Works in three steps: read the headers, copy the lines found for them batch by batch, then add
// one row for each statement that had none. Headers come from DB_C_COMPTA and lines from
// DB_D_COMPTA, and the two are joined in memory by KEL_CODE.
bool TFormKELBanqueEditionListRelDetail::Construire() {
  FRapport.DataSet = nullptr;
  FRequete.reset();
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  DataModuleBDDCommun().RafraichirDBTemp();
  KELBdd::DetruireTableTemp(temp, "TMP_REL_BQ");
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_REL_BQ (ID_CODE COUNTER, DOS_CODE TEXT(10), KEL_CODE INTEGER, ACHVT TEXT(5),DEB_REL DATETIME, "
                            "DATE_TRANSF DATETIME, FIN_REL DATETIME, REF_BQ TEXT(23), SOLDE_DEB DOUBLE, SOLDE_FIN DOUBLE, NAT TEXT(1), LOT "
                            "INTEGER, CPT_CODE TEXT(13), DATE_ECR DATETIME, PIECE TEXT(16), LIB_ECR TEXT(40), DEB_ECR DOUBLE, CRE_ECR "
                            "DOUBLE, BQE_LIB TEXT(50));");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON TMP_REL_BQ (ID_CODE) WITH PRIMARY");
  DataModuleBDDCommun().RafraichirDBTemp();
  const std::string colonnes =
      "SELECT KEL_CODE, KEL_BQCPT, DOS_CODE, KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF, KEL_AVANC, KEL_TRANSFERT, KEL_BQBAN, KEL_BQGUI FROM "
      "KEL_BANQUE ";
  // A CodeRel other than -1 selects that single statement and ignores the state, period and
  // dossier filters. The sign is asked for because the group header prints the progress without a
  // "%" of its own.
  const std::vector<TEnteteListe> entetes =
      LireEntetes(CodeRel != -1 ? colonnes + Format("WHERE KEL_CODE = %d", CodeRel) : colonnes + Conditions(), true);
  // The map points into entetes, which is const and never resized afterwards, so the pointers stay
  // valid to the end of the method.
  std::map<int32_t, const TEnteteListe*> parCode;
  for (const TEnteteListe& e : entetes) parCode[e.Code] = &e;
  // Writes one printed row: the header values of the statement, repeated each time, plus the
  // values of the line.
  const auto ajouter = [&temp](const TEnteteListe& e, const std::string& Nat, int32_t Lot, const std::string& Cpt, TDateTime DateEcr,
                               const std::string& Piece, const std::string& Lib, Currency Deb, Currency Cre) {
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_REL_BQ (DOS_CODE, KEL_CODE, ACHVT, DEB_REL, DATE_TRANSF, FIN_REL, REF_BQ, SOLDE_DEB, SOLDE_FIN, "
                              "NAT, LOT, CPT_CODE, DATE_ECR, PIECE, LIB_ECR, DEB_ECR, CRE_ECR, BQE_LIB) VALUES (" +
                                  LitListe(e.Dos, 10) + ", " + std::to_string(e.Code) + ", " + LitListe(e.Achvt, 5) + ", " +
                                  DateListe(e.Deb) + ", " + DateListe(e.Transf) + ", " + DateListe(e.Fin) + ", " + LitListe(e.Ref, 23) +
                                  ", " + KELValSQL::Monnaie(e.SoldeDeb) + ", " + KELValSQL::Monnaie(e.SoldeFin) + ", " +
                                  LitListe(Nat, 1) + ", " + std::to_string(Lot) + ", " + LitListe(Cpt, 13) + ", " + DateListe(DateEcr) +
                                  ", " + LitListe(Piece, 16) + ", " + LitListe(Lib, 40) + ", " + KELValSQL::Monnaie(Deb) + ", " +
                                  KELValSQL::Monnaie(Cre) + ", " + LitListe(e.Lib, 50) + ")");
  };
  // Codes of the statements that got at least one line; the last loop uses it to find the others.
  std::set<int32_t> avecLignes;
  // With 450 statements this makes three queries, for 200, 200 and 50 codes. With none the loop
  // does not run, so an empty IN list is never sent.
  for (size_t debut = 0; debut < entetes.size(); debut += RelevesParListe) {
    std::string liste;
    // The comma goes before each code except the first of the batch.
    for (size_t i = debut; i < std::min(entetes.size(), debut + RelevesParListe); ++i)
      liste += (i > debut ? "," : "") + std::to_string(entetes[i].Code);
    // KEL_CODE comes first in the sort to keep a statement's lines together, and each statement
    // belongs to one batch only, so its group is never split. Lot comes after the date, so the
    // shading follows the lots within each day. Inside a batch, statements follow their code and
    // not the dossier order of Conditions.
    auto l = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT KEL_LI_CPT, KEL_LI_DATM, KEL_LI_PIEM, KEL_LI_LIBM, KEL_LI_DEBM, KEL_LI_CREM, "
                                                 "KEL_LI_NATM, KEL_LI_LOT, KEL_CODE FROM KEL_BANQUE_LIGNE WHERE KEL_CODE IN (" +
                                                     liste + ") ORDER BY KEL_CODE, KEL_LI_DATM ASC, KEL_LI_LOT, KEL_LI_ORDRE");
    const auto texte = [&l](const char* Nom) { return l->FieldByName(Nom).IsNull() ? std::string() : l->FieldByName(Nom).AsString(); };
    const auto montant = [&l](const char* Nom) { return l->FieldByName(Nom).IsNull() ? Currency() : l->FieldByName(Nom).AsCurrency(); };
    for (l->First(); !l->Eof(); l->Next()) {
      const auto e = parCode.find(l->FieldByName("KEL_CODE").AsInteger());
      // A line whose code matches no header read above is skipped, as there would be nothing to
      // print over it.
      if (e == parCode.end()) continue;
      avecLignes.insert(e->first);
      // Null values become 0 or an empty text here; ajouter then writes a zero date back as NULL.
      ajouter(*e->second, texte("KEL_LI_NATM"), l->FieldByName("KEL_LI_LOT").IsNull() ? 0 : l->FieldByName("KEL_LI_LOT").AsInteger(),
              texte("KEL_LI_CPT"), l->FieldByName("KEL_LI_DATM").IsNull() ? 0 : std::floor(l->FieldByName("KEL_LI_DATM").AsDateTime()),
              texte("KEL_LI_PIEM"), texte("KEL_LI_LIBM"), montant("KEL_LI_DEBM"), montant("KEL_LI_CREM"));
    }
  }
  // These rows are added after the lines of all batches, so statements without lines print at the
  // end of the list. The empty nature is what the detail band tests to leave the amounts out.
  for (const TEnteteListe& e : entetes)
    if (avecLignes.count(e.Code) == 0) ajouter(e, "", 0, "", 0, "", "Aucune ventilation pour ce relevé", Currency(), Currency());
  // No header means that neither loop inserted anything; the report stays without a data set.
  if (entetes.empty()) return false;
  // ID_CODE gives back the insertion order on which the groups depend.
  Ouvrir("SELECT * FROM TMP_REL_BQ ORDER BY ID_CODE");
  return true;
}

}  // namespace kel
