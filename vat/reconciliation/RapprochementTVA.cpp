// The year-end VAT reconciliation's columns and totals (see RapprochementTVA.h).
#include "vat/reconciliation/RapprochementTVA.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/ExtraComptableTVA.h"
#include "yearend/invoices/FactureAvoir.h"

namespace kel {

namespace {

// Builds the year-end VAT check for one side, collected or deductible: booked amounts, saved
// correction rows and declared VAT are compared, mostly column by column, with one column per
// (code, rate) pair. Charger must run first; it fills the columns, rows and items, then Calculer
// derives the totals. The two derived classes supply the side's own steps (declarations, temporary
// table, items, totals), which the base calls in a fixed order. Later edits are saved to the
// database, copied to the row in memory and followed by Calculer. The free functions write and
// read back the rows of the prints.
constexpr int N = NbColonnesRapprochementTVA;

Currency Montant(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }
std::string Texte(const TField& F) { return F.IsNull() ? std::string() : Trim(F.AsString()); }

// A TDateTime holds the day in its whole part and the time in its fraction, so 45000.25 and
// 45000.75 count as the same day.
bool MemeJour(TDateTime A, TDateTime B) { return std::floor(A) == std::floor(B); }

std::string DateSql(TDateTime Date) { return KELValSQLJet::Instance().LaDate(std::floor(Date)); }

// The firm's lines by code.
std::map<int32_t, TLigneRapprochementTVA> LignesCabinet() {
  std::map<int32_t, TLigneRapprochementTVA> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_REVISION",
      "SELECT RT_CODE, RT_LIB, RT_ASSISTANT, RT_SIGNE, RT_TYPE_RAPP, RT_DEB_FIN, RT_COL_DED FROM RAPPROCHEMENT_TVA");
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneRapprochementTVA l;
    l.Code = q->Fields()[0]->AsInteger();
    l.Libelle = Texte(*q->Fields()[1]);
    l.Assistant = Texte(*q->Fields()[2]);
    l.Signe = Texte(*q->Fields()[3]);
    l.TypeRapp = Texte(*q->Fields()[4]);
    l.DebFin = Texte(*q->Fields()[5]);
    l.ColDed = Texte(*q->Fields()[6]);
    lignes.emplace(l.Code, l);
  }
  return lignes;
}

// Gives the column list of the SQL statements: the prefix "TX" yields "TX1, TX2, TX3" and so on up
// to N. Reads and inserts match their values by position, so they depend on this ascending order.
std::string ColonnesTaux(const char* Prefixe) {
  std::string c;
  for (int i = 1; i <= N; ++i) c += Format("%s%s%d", i > 1 ? ", " : "", Prefixe, i);
  return c;
}

}  // namespace

Currency TLigneRapprochementTVA::Total() const {
  Currency t;
  for (int i = 1; i <= N; ++i) t += Montants[i];
  return t;
}

Currency TCompteRapprochementTVA::Total() const {
  Currency t;
  for (int i = 1; i <= N; ++i) t += Montants[i];
  return t;
}

std::string CodeExtraComptableRapprochement(bool Collectee) {
  std::string collectee, deductible;
  if (!CodesExtraComptableTVA(collectee, deductible)) return std::string();
  return Collectee ? collectee : deductible;
}

// Updates an existing row only: the (code, month) pair is looked up by key, and a missing row
// gives false instead of being created. The result tells the caller whether the amount had a row
// to go to.
bool EcrireExtraComptableRapprochement(const std::string& Code, int32_t Mois, Currency Montant) {
  if (Code.empty()) return false;
  TKELTable& t = *DataModuleBDDCompta().TableEXTRA_COMPTABLE();
  if (!t.FindKey({Variant(Code), Variant(Mois)})) return false;
  KELBdd::EditerEnreg(t);
  t.FieldByName("EC_V0").SetAsCurrency(Montant);
  KELBdd::ValiderOuAnnulerEnreg(t);
  return true;
}

// Gives Taux percent of Montant without passing through floating point. For 200.00 at 20,
// 2,000,000 x 200,000 = 400,000,000,000, which divided by 1,000,000 gives 400,000, that is 40.00.
Currency MontantAuTaux(Currency Montant, Currency Taux) {
  // Exact on the fixed-point values: brut x brut / (100 x 10000), half away from zero.
  const __int128 p = static_cast<__int128>(Montant.Brut()) * Taux.Brut();
  constexpr __int128 d = static_cast<__int128>(100) * Currency::Echelle;
  __int128 q = p / d;
  const __int128 r = p % d;
  // The division truncates toward zero, so the remainder settles the last unit, and the sign of
  // the product settles the direction. Raw 5 at 10 percent is 500,000 / 1,000,000: quotient 0,
  // remainder exactly half, result 1; raw -5 gives -1.
  if (2 * (r < 0 ? -r : r) >= d) q += p < 0 ? -1 : 1;
  return Currency::DepuisBrut(static_cast<int64_t>(q));
}

// ---- Shared loading -------------------------------------------------------------------------------------

TRapprochementTVA::TRapprochementTVA(TColDed Cote) : FCote(Cote) {}

std::vector<TLigneRapprochementTVA>& TRapprochementTVA::Lignes(TBlocRapprochementTVA Bloc) {
  return Bloc == TBlocRapprochementTVA::brDebut ? FDebut : Bloc == TBlocRapprochementTVA::brFin ? FFin : FDivers;
}
const std::vector<TLigneRapprochementTVA>& TRapprochementTVA::Lignes(TBlocRapprochementTVA Bloc) const {
  return Bloc == TBlocRapprochementTVA::brDebut ? FDebut : Bloc == TBlocRapprochementTVA::brFin ? FFin : FDivers;
}

// Adds a block's rows column by column with their sign. Only "-" subtracts; an empty or other sign
// adds. Rows of 500 "+" and 200 "-" in the same column give 300.
TTotauxTVA TRapprochementTVA::TotauxCorrection(TBlocRapprochementTVA Bloc) const {
  TTotauxTVA t;
  for (const TLigneRapprochementTVA& l : Lignes(Bloc))
    for (int i = 1; i <= N; ++i) t[i] += l.Signe == "-" ? -l.Montants[i] : l.Montants[i];
  return t;
}

std::string TRapprochementTVA::TitreColonne(int32_t Colonne) const {
  const TCodeTauxTVA& c = CodesTVA[Colonne];
  if (c.Code.empty()) return std::string();
  return c.Taux != Currency() ? KELFormater::Nombre(c.Taux, ktcPourcentage) : c.Code;
}

// The order of the steps matters: CodesTVA comes first, because later amounts are placed by their
// index in it; the start rows come before CalculerElements, which takes them as input; the
// declared amounts come before Calculer, which compares against them. A new call rebuilds the rows
// and totals from the start.
void TRapprochementTVA::Charger(TNatureTVA Nature, bool EviterEcrInvalides) {
  EviterEcrInv = EviterEcrInvalides;
  FNatureTVA = Nature == TNatureTVA::ntEncaissement ? 'E' : 'D';
  const bool collectee = FCote == TColDed::cdCollectee;
  CompteEnDoublons = ColonneTVAPartagee(collectee ? "TVA_CPT_COLLECTEE" : "TVA_CPT_DEDUCTIBLE");
  SimulationANEnCours = RevisionApresFinExercice() && ExisteEcrituresSimulation();
  ChargerTauxTVA(collectee ? 1 : 2, CodesTVA);

  // Booked amounts: one pass over the grouped control table.
  Comptes.clear();
  std::map<std::string, size_t> rangs;
  const std::string filtre = EviterEcrInv ? "(EXCLURE = FALSE)" : "(1 = 1)";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(),
      Format("SELECT CPT_CODE, TVA_CODE, TAUX, SUM(MT) AS SOMME_MT FROM TMP_HT WHERE %s AND ((COL_DED = \"%s\") OR "
             "(COL_DED = \"*\")) GROUP BY CPT_CODE, TVA_CODE, TAUX",
             filtre, collectee ? "C" : "D"));
  std::map<std::string, TCompteRapprochementTVA> parCompte;
  for (q->First(); !q->Eof(); q->Next()) {
    // A (code, rate) pair that matches no column gives an index below 1; its amount then enters
    // neither the account nor TotauxHT.
    const int32_t i = IndiceTauxTVA(Texte(*q->Fields()[1]), CodesTVA, Montant(*q->Fields()[2]));
    if (i < 1) continue;
    const std::string compte = Texte(*q->Fields()[0]);
    auto [it, nouveau] = parCompte.try_emplace(compte);
    if (nouveau) {
      it->second.Compte = compte;
      it->second.Libelle = LibelleCompte(compte);
    }
    it->second.Montants[i] += Montant(*q->Fields()[3]);
  }
  TotauxHT = TTotauxTVA();
  for (auto& [compte, c] : parCompte) {
    for (int i = 1; i <= N; ++i) TotauxHT[i] += c.Montants[i];
    Comptes.push_back(std::move(c));
  }
  EcrireTableTemporaire();

  // Correction rows of the nature and side.
  FDebut.clear();
  FFin.clear();
  FDivers.clear();
  const std::map<int32_t, TLigneRapprochementTVA> lignes = LignesCabinet();
  // Start rows are looked up under the date of the preceding closing. When the revision falls
  // after the end of the exercise and simulation entries exist, that is the end of the current
  // exercise; otherwise it is the end of the one before.
  const TDateTime dateDebut = SimulationANEnCours ? FinExercice() : FinExerciceNMoins(1);
  const TDateTime revision = DateRevision();
  const std::string cote(1, collectee ? 'C' : 'D');
  std::unique_ptr<TKELQuery> r = KELBdd::CreerRequete(
      "DB_D_REVISION",
      "SELECT RT_CODE, RT_DATE_REVISION, " + ColonnesTaux("RT_TX") + " FROM RAPPROCHEMENT_TVA ORDER BY RT_CODE, RT_DATE_REVISION");
  for (r->First(); !r->Eof(); r->Next()) {
    const auto l = lignes.find(r->Fields()[0]->AsInteger());
    // A saved row counts only if it has a date and its code is defined among the firm's lines.
    // Label, sign and kind come from that definition, the amounts from the saved row.
    if (l == lignes.end() || r->Fields()[1]->IsNull()) continue;
    if (l->second.TypeRapp != std::string(1, FNatureTVA) || l->second.ColDed != cote) continue;
    TLigneRapprochementTVA rang = l->second;
    rang.DateRevision = std::floor(r->Fields()[1]->AsDateTime());
    for (int i = 1; i <= N; ++i) rang.Montants[i] = Montant(*r->Fields()[static_cast<size_t>(i + 1)]);
    // DebFin and the date together choose the block. A row that fits none, such as an "R" row on
    // the deductible side or one saved for another revision date, is left out.
    if (rang.DebFin == "D" && MemeJour(rang.DateRevision, dateDebut)) FDebut.push_back(rang);
    else if (rang.DebFin == "F" && MemeJour(rang.DateRevision, revision)) FFin.push_back(rang);
    else if (rang.DebFin == "R" && collectee && MemeJour(rang.DateRevision, revision)) FDivers.push_back(rang);
  }

  // Declared amounts from the first day of the month the exercise (the next one after its end) starts in.
  int a = 0, m = 0, j = 0;
  DecodeDate(RevisionApresFinExercice() ? DebutExerciceNPlus(1) : DebutExercice(), a, m, j);
  LireDeclarations(EncodeDate(a, m, 1), revision);
  CalculerElements();
  Calculer();
}

const char* TRapprochementTVA::TableElements() const {
  return FCote == TColDed::cdCollectee ? "TMP_CREANCES_AVANCES" : "TMP_PRESTATIONS_AVANCES";
}

bool TRapprochementTVA::LigneCalculee(const std::string& Assistant) const {
  if (FCote == TColDed::cdCollectee) return Assistant == "#A" || Assistant == "#B" || Assistant == "#J";
  return Assistant == "#F" || Assistant == "#G";
}

// Looks the assistant up among those of the current side. Code is written only on success, so the
// caller's initial value stays when the result is false.
bool TRapprochementTVA::CodeORIAssistant(const std::string& Assistant, int32_t& Code) const {
  static const std::pair<const char*, TCodeORI> collectee[] = {
      {"RFAE", coFactureAEtablir}, {"RAAE", coAvoirAEtablir}, {"RCDO", coCreancesDouteuses}, {"RPCA", coProduitConstateAvance}};
  static const std::pair<const char*, TCodeORI> deductible[] = {
      {"RFAR", coFactureARecevoir}, {"RAAR", coAvoirARecevoir}, {"RCCA", coChargeConstateeAvance}};
  for (const auto& [nom, code] : FCote == TColDed::cdCollectee ? std::vector(std::begin(collectee), std::end(collectee))
                                                              : std::vector(std::begin(deductible), std::end(deductible)))
    if (Assistant == nom) {
      Code = code;
      return true;
    }
  return false;
}

// Brings one row's amounts up to date from their source. A column at zero takes the source without
// a question; a filled one that differs is replaced only if the user agrees or ForcerRecuperation
// is set. With 0 and 100 saved against 50 and 120, "no" leaves 50 and 100, "yes" gives 50 and 120.
// Rang must be a valid index, as at() throws otherwise.
void TRapprochementTVA::RecupererMontantsLigne(TBlocRapprochementTVA Bloc, size_t Rang) {
  TLigneRapprochementTVA& l = Lignes(Bloc).at(Rang);
  const bool calculee = LigneCalculee(l.Assistant);
  int32_t codeORI = -1;
  // The assistants' lines: the end block, and on the collected side the various corrections too (the doubtful
  // receivables of the irrecoverable kind there).
  const bool assistant = !calculee && CodeORIAssistant(l.Assistant, codeORI) &&
                         (Bloc == TBlocRapprochementTVA::brFin ||
                          (Bloc == TBlocRapprochementTVA::brDivers && FCote == TColDed::cdCollectee));
  if (!calculee && !assistant) return;
  // "No" is remembered here and holds for the rest of this row only. "Yes" sets the member
  // ForcerRecuperation instead, and so carries over to the following rows of RecupererMontants.
  bool repondu = false;
  TTotauxTVA montants = l.Montants;
  for (int i = 1; i <= N; ++i) {
    if (!ColonneUtilisee(i)) continue;
    const Currency source =
        calculee ? Elements.Montant(l.Assistant, CodesTVA[i].Code, CodesTVA[i].Taux)
                 : CalculerTotalHTORIParTVA(codeORI, CodesTVA[i].Code, Bloc == TBlocRapprochementTVA::brDivers, CodesTVA[i].Taux);
    if (source == montants[i]) continue;
    if (montants[i] != Currency() && !repondu && !ForcerRecuperation) {
      if (KelMessageDlg::Afficher(QuestionRecuperationMontants, mtWarning, mbYesNo) == mrYes) ForcerRecuperation = true;
      else repondu = true;
    }
    if (montants[i] == Currency() || ForcerRecuperation) montants[i] = source;
  }
  std::string affectations;
  for (int i = 1; i <= N; ++i)
    affectations += Format("%sRT_TX%d = %s", i > 1 ? ", " : "", i, KELValSQL::Monnaie(KELFormater::ArrondiMonnetaire(montants[i])));
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE RAPPROCHEMENT_TVA SET %s WHERE (RT_CODE = %d) AND (RT_DATE_REVISION = %s)",
                                              affectations, l.Code, DateSql(l.DateRevision)));
  // Memory takes the same rounding as the UPDATE, and only once that has gone through, so the
  // totals rest on what is stored.
  for (int i = 1; i <= N; ++i) l.Montants[i] = KELFormater::ArrondiMonnetaire(montants[i]);
  Calculer();
}

// Start rows are not refreshed, as they are themselves the input of the computed items. With
// Forcer at true, filled amounts are replaced without a question.
void TRapprochementTVA::RecupererMontants(bool Forcer) {
  ForcerRecuperation = Forcer;
  // The destructor puts the flag back to false on each way out, a database exception included.
  // Without it, a "yes" given here would silence the question in later calls.
  struct TRemettre {
    bool& Valeur;
    ~TRemettre() { Valeur = false; }
  } remettre{ForcerRecuperation};
  for (TBlocRapprochementTVA b : {TBlocRapprochementTVA::brFin, TBlocRapprochementTVA::brDivers})
    for (size_t r = 0; r < Lignes(b).size(); ++r) RecupererMontantsLigne(b, r);
}

// The amount is rounded and stored before memory changes, so an UPDATE that throws leaves the old
// one in place. A column outside 1 to N is ignored, but an invalid Rang throws.
void TRapprochementTVA::ModifierMontant(TBlocRapprochementTVA Bloc, size_t Rang, int32_t Colonne, Currency Valeur) {
  TLigneRapprochementTVA& l = Lignes(Bloc).at(Rang);
  if (Colonne < 1 || Colonne > N) return;
  const Currency arrondi = KELFormater::ArrondiMonnetaire(Valeur);
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE RAPPROCHEMENT_TVA SET RT_TX%d = %s WHERE (RT_CODE = %d) AND "
                                              "(RT_DATE_REVISION = %s)",
                                              Colonne, KELValSQL::Monnaie(arrondi), l.Code, DateSql(l.DateRevision)));
  l.Montants[Colonne] = arrondi;
  // A start row of a computed line changes the items behind the end rows.
  if (Bloc == TBlocRapprochementTVA::brDebut && LigneCalculee(l.Assistant)) CalculerElements();
  // The end rows still hold their saved amounts here, even when the items behind them have just
  // changed; RecupererMontantsLigne is what brings the new ones over.
  Calculer();
}

// The balances must be dropped first: CalculerTotaux reads them through Solde, which would
// otherwise answer from the previous computation and miss entries booked since.
void TRapprochementTVA::Calculer() {
  FSoldes.clear();
  CalculerTotaux();
}

// Reads a balance once per computation and keeps it until Calculer clears the store. Both patterns
// are part of the key, so "4457*" with and without an exclusion never share a value.
Currency TRapprochementTVA::Solde(const std::string& Compte, const std::string& CompteExclu) {
  const std::string cle = Compte + "|" + CompteExclu;
  const auto s = FSoldes.find(cle);
  if (s != FSoldes.end()) return s->second;
  const TDateTime debut = RevisionApresFinExercice() ? DebutExerciceNPlus(1) : 0;
  const Currency v = SoldeEcrituresPeriode(Compte, true, "", CompteExclu, debut, DateRevision());
  FSoldes.emplace(cle, v);
  return v;
}

// Gives each column the balance of its VAT account, with the sign reversed when Oppose is true. If
// two columns lead to the same account, the first takes the whole balance and the other stays at
// zero, so it is counted once. With CompteEnDoublons set, the result is zero throughout.
TTotauxTVA TRapprochementTVA::SoldesComptesColonnes(bool Oppose) {
  TTotauxTVA soldes;
  if (CompteEnDoublons) return soldes;
  std::set<std::string> vus;
  const int32_t sens = FCote == TColDed::cdCollectee ? 1 : 2;
  for (int i = 1; i <= N; ++i) {
    if (!ColonneUtilisee(i)) continue;
    const std::string compte = ObtenirCompteTVA(CodesTVA[i].Code, sens, CodesTVA[i].Taux);
    if (compte.empty() || !vus.insert(compte).second) continue;
    soldes[i] = Oppose ? -Solde(compte) : Solde(compte);
  }
  return soldes;
}

// Works like SoldesComptesColonnes, but follows the 12 places of the print instead of CodesTVA.
// Imprimes tells a real balance of zero from a place with nothing to show: no code, no account, or
// an account already used by an earlier place.
std::array<Currency, 13> TRapprochementTVA::SoldesColonnesEdition(const std::array<TCodeTauxTVA, 13>& Entetes,
                                                                  std::array<bool, 13>& Imprimes) {
  std::array<Currency, 13> soldes{};
  Imprimes = {};
  if (CompteEnDoublons) return soldes;
  const bool collectee = FCote == TColDed::cdCollectee;
  std::set<std::string> vus;
  for (size_t p = 1; p <= 12; ++p) {
    if (Entetes[p].Code.empty()) continue;
    const std::string compte = ObtenirCompteTVA(Entetes[p].Code, collectee ? 1 : 2, Entetes[p].Taux);
    if (compte.empty() || !vus.insert(compte).second) continue;
    // Collected VAT normally stands in credit, so it is reversed to print as positive. On the
    // deductible side, account 44567, the credit carried forward, is kept out.
    soldes[p] = collectee ? -Solde(compte) : Solde(compte, "44567*");
    Imprimes[p] = true;
  }
  return soldes;
}

// ---- Collected VAT ----------------------------------------------------------------------------------------

const std::vector<std::string>& TRapprochementTVACollectee::AssistantsDus() {
  // End rows of these assistants are taken back out of the VAT gap in CalculerTotaux; those of
  // other assistants correct the turnover and nothing more.
  static const std::vector<std::string> codes = {"#A", "#B", "RCDO", "RFAR", "#C", "#J"};
  return codes;
}

// Places the declared pre-tax amounts in the columns. TotalDeclare is summed from the columns, so
// a declared pair that has no column counts in neither.
void TRapprochementTVACollectee::LireDeclarations(TDateTime Debut, TDateTime Fin) {
  Declare = TTotauxTVA();
  TotalDeclare = Currency();
  std::unique_ptr<TMemTable> d = ObtenirTVADeclaree(1, Debut, Fin);
  for (d->First(); !d->Eof(); d->Next()) {
    const int32_t i = IndiceTauxTVA(Trim(d->FieldByName("CT_TVA_CODE").AsString()), CodesTVA,
                                    d->FieldByName("CT_TVA_TAUX").AsCurrency());
    if (i < 1) continue;
    Declare[i] += d->FieldByName("CT_HT").AsCurrency();
  }
  for (int i = 1; i <= N; ++i) TotalDeclare += Declare[i];
}

// CPT_CODE can be the primary key because Charger makes one entry per account in Comptes, which
// must be complete by now. The label is cut to the width of its column.
void TRapprochementTVACollectee::EcrireTableTemporaire() {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  DataModuleBDDCommun().RafraichirDBTemp();
  KELBdd::DetruireTableTemp(temp, "TMP_TVA_COL_DEB");
  std::string colonnes;
  for (int i = 1; i <= N; ++i) colonnes += Format(", TAUX%d DOUBLE", i);
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_TVA_COL_DEB (CPT_CODE CHAR(13), LIB CHAR(30), TOTAL DOUBLE" + colonnes + ")");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON TMP_TVA_COL_DEB (CPT_CODE) WITH PRIMARY");
  for (const TCompteRapprochementTVA& c : Comptes) {
    std::string valeurs;
    for (int i = 1; i <= N; ++i) valeurs += ", " + KELValSQL::Monnaie(c.Montants[i]);
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_TVA_COL_DEB (CPT_CODE, LIB, TOTAL, " + ColonnesTaux("TAUX") + ") VALUES (" +
                                  KELValSQLJet::Instance().Texte(c.Compte) + ", " +
                                  KELValSQLJet::Instance().Texte(c.Libelle.substr(0, 30)) + ", " +
                                  KELValSQL::Monnaie(c.Total()) + valeurs + ")");
  }
  DataModuleBDDCommun().RafraichirDBTemp();
}

// The table is made before the early return, so it exists, empty, when neither a customer nor a
// supplier is on VAT on receipts. The items are cleared there too, so none from an earlier load
// remain.
void TRapprochementTVACollectee::CalculerElements() {
  TElementsRapprochementTVA::CreerTable(TableElements());
  Elements.Elements.clear();
  if (!ExisteClientTVAEncaissement() && !ExisteFournisseurTVAEncaissement()) return;
  Elements.CalculerCreancesAvances(CodesTVA, FDebut);
  Elements.Ecrire(TableElements());
}

namespace {

// A print's table made anew: the counter Compteur, the kind, the account, the label, the 20 amounts, the sign and
// the source; its primary key on the counter (and an index on the kind when IndexType).
void CreerTableEdition(const std::string& Table, const char* Compteur, bool IndexType) {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  DataModuleBDDCommun().RafraichirDBTemp();
  KELBdd::DetruireTableTemp(temp, Table);
  std::string colonnes;
  for (int i = 1; i <= N; ++i) colonnes += Format("TX%d DOUBLE, ", i);
  KELBdd::ExecuterSQL(temp, Format("CREATE TABLE %s (%s COUNTER, TYPE TEXT (1), CPT_CODE TEXT (13), LIBELLE TEXT (64), ", Table, Compteur) +
                                colonnes + "OPERATION TEXT (1), ASSISTANT TEXT (4))");
  KELBdd::ExecuterSQL(temp, Format("CREATE INDEX PrimaryKey ON %s (%s) WITH PRIMARY", Table, Compteur));
  if (IndexType) KELBdd::ExecuterSQL(temp, Format("CREATE INDEX TYPE ON %s (TYPE)", Table));
}

void AjouterLigneEdition(const std::string& Table, const std::string& Type, const std::string& Compte, const std::string& Libelle,
                         const TTotauxTVA& Montants, const std::string& Operation, const std::string& Assistant) {
  const KELValSQL& v = KELValSQLJet::Instance();
  std::string valeurs;
  for (int i = 1; i <= N; ++i) valeurs += KELValSQL::Monnaie(Montants[i]) + ", ";
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                      "INSERT INTO " + Table + " (TYPE, CPT_CODE, LIBELLE, " + ColonnesTaux("TX") + ", OPERATION, ASSISTANT) VALUES (" +
                          v.Texte(Type) + ", " + v.Texte(Compte) + ", " + v.Texte(Libelle.substr(0, 64)) + ", " + valeurs +
                          v.Texte(Operation.substr(0, 1)) + ", " + v.Texte(Assistant.substr(0, 4)) + ")");
}

}  // namespace

// Accounts go in as kind "C" with a "+" sign, correction rows as "D", "F" or "R" with their own
// sign. The amounts are written as saved, without applying that sign, so whoever reads the table
// has to combine them with OPERATION.
void TRapprochementTVACollectee::PreparerEdition() const {
  CreerTableEdition("TMP_RAPP_TVA", "TRT_CODE", true);
  for (const TCompteRapprochementTVA& c : Comptes) AjouterLigneEdition("TMP_RAPP_TVA", "C", c.Compte, c.Libelle, c.Montants, "+", "");
  for (const auto& [type, lignes] : {std::pair{"D", &FDebut}, {"F", &FFin}, {"R", &FDivers}})
    for (const TLigneRapprochementTVA& l : *lignes) AjouterLigneEdition("TMP_RAPP_TVA", type, "", l.Libelle, l.Montants, l.Signe, l.Assistant);
  DataModuleBDDCommun().RafraichirDBTemp();
}

std::vector<TLigneEditionRapprochementTVA> LireLignesEditionRapprochementTVA(const std::string& Table, const std::string& Ordre) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT * FROM " + Table + " ORDER BY " + Ordre);
  std::vector<TLigneEditionRapprochementTVA> lignes;
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneEditionRapprochementTVA l{Texte(q->FieldByName("TYPE")), Texte(q->FieldByName("CPT_CODE")), Texte(q->FieldByName("LIBELLE")),
                                    Texte(q->FieldByName("OPERATION")), Texte(q->FieldByName("ASSISTANT")), {}};
    for (int i = 1; i <= N; ++i) l.Montants[i] = Montant(q->FieldByName("TX" + std::to_string(i)));
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// A column counts as soon as one row is not zero in it, even if the rows cancel out: 100 and -100
// still mark it. Element 0 stays false.
std::array<bool, N + 1> ColonnesAvecDonnees(const std::vector<TLigneEditionRapprochementTVA>& Lignes) {
  std::array<bool, N + 1> donnees{};
  for (const TLigneEditionRapprochementTVA& l : Lignes)
    for (int j = 1; j <= N; ++j)
      if (l.Montants[j] != Currency()) donnees[static_cast<size_t>(j)] = true;
  return donnees;
}

// Fits the N columns into the 12 places of the print. Those with data close up to the left in
// their order, then the places left over take the headings of the empty ones. With data in columns
// 1, 3 and 4, these get places 1, 2 and 3, and column 2, if it comes first among those set aside,
// heads place 4.
TColonnesEditionTVA AllouerColonnesEditionTVA(const TListeCodeTVA& Codes, const std::array<bool, N + 1>& AvecDonnees,
                                              bool DecimalesTauxNul) {
  TColonnesEditionTVA c;
  const auto titre = [DecimalesTauxNul](Currency Taux) {
    return (Taux == Currency() && !DecimalesTauxNul ? std::string("0") : KELFormater::Nombre(Taux, ktcMonnetaire)) + " %";
  };
  std::vector<TCodeTauxTVA> misesDeCote;
  int vides = 0;
  for (int j = 1; j <= N; ++j) {
    if (!AvecDonnees[static_cast<size_t>(j)]) {
      ++vides;
      if (!Codes[j].Code.empty()) misesDeCote.push_back(Codes[j]);
      continue;
    }
    const int p = std::max(1, j - vides);
    // From the thirteenth column with data onward no place is given. Stopping here loses no
    // heading, since the 12 places are already taken.
    if (p > 12) break;
    c.Place[static_cast<size_t>(j)] = p;
    c.Entetes[static_cast<size_t>(p)] = Codes[j];
    c.TitresTaux[static_cast<size_t>(p)] = titre(Codes[j].Taux);
  }
  // "ONI" at 0 first, then the others in their order.
  std::stable_partition(misesDeCote.begin(), misesDeCote.end(),
                        [](const TCodeTauxTVA& t) { return t.Code == "ONI" && t.Taux == Currency(); });
  size_t k = 0;
  for (int p = 1; p <= 12 && k < misesDeCote.size(); ++p) {
    if (!c.Entetes[static_cast<size_t>(p)].Code.empty()) continue;
    c.Entetes[static_cast<size_t>(p)] = misesDeCote[k];
    c.TitresTaux[static_cast<size_t>(p)] = titre(misesDeCote[k].Taux);
    ++k;
  }
  return c;
}

// Compares turnover and VAT with the declarations, then, when Encaissement() holds, the VAT due
// with the ledger. VAT is rounded in each column and the totals add the rounded amounts, so they
// agree with the columns shown.
void TRapprochementTVACollectee::CalculerTotaux() {
  TotauxCorrDeb = TotauxCorrection(TBlocRapprochementTVA::brDebut);
  TotauxCorrFin = TotauxCorrection(TBlocRapprochementTVA::brFin);
  TotauxCorrAutres = TotauxCorrection(TBlocRapprochementTVA::brDivers);
  TotalHT = Totaux = TotalTVA = TotalTVADeclaree = Currency();
  for (int i = 1; i <= N; ++i) {
    TotalHT += TotauxHT[i];
    Total[i] = TotauxHT[i] + TotauxCorrDeb[i] + TotauxCorrFin[i] + TotauxCorrAutres[i];
    Totaux += Total[i];
    Ecart[i] = Total[i] - Declare[i];
    TVA[i] = MontantAuTaux(Total[i], CodesTVA[i].Taux);
    TotalTVA += TVA[i];
    TVADeclaree[i] = MontantAuTaux(Declare[i], CodesTVA[i].Taux);
    TotalTVADeclaree += TVADeclaree[i];
    EcartTVA[i] = TVA[i] - TVADeclaree[i];
  }
  TotalEcart = Totaux - TotalDeclare;
  TotalEcartTVA = TotalTVA - TotalTVADeclaree;

  TVADus.clear();
  TotalTVADus.clear();
  DusClt = SoldeTVA = EcartDusTVA = TTotauxTVA();
  TotalDusClt = TotalSoldeTVA = TotalEcartDusTVA = Currency();
  if (!Encaissement()) return;
  TTotauxTVA dus;
  const auto& codes = AssistantsDus();
  for (const TLigneRapprochementTVA& l : FFin) {
    if (std::find(codes.begin(), codes.end(), l.Assistant) == codes.end()) continue;
    TTotauxTVA& ligne = TVADus[l.Assistant];
    Currency& total = TotalTVADus[l.Assistant];
    ligne = TTotauxTVA();
    total = Currency();
    for (int i = 1; i <= N; ++i) {
      const Currency v = MontantAuTaux(l.Montants[i], CodesTVA[i].Taux);
      ligne[i] = v;
      total += v;
      // The sign is reversed because Total already contains the row. An end row of 1,000 "-" at 20
      // percent lowered TVA by 200; adding 200 here gives back the gap as it was before that
      // correction. A row without a sign does not move dus.
      if (l.Signe == "+") dus[i] -= v;
      else if (l.Signe == "-") dus[i] += v;
    }
  }
  for (int i = 1; i <= N; ++i) {
    DusClt[i] = EcartTVA[i] + dus[i];
    TotalDusClt += DusClt[i];
  }
  // Reversed because VAT due normally stands in credit. The total is read from the account roots,
  // not summed from SoldeTVA, so it also takes in accounts that belong to no column and can differ
  // from the sum of the columns.
  TotalSoldeTVA = -(Solde("4457*", "44578*") + Solde("4452*"));
  SoldeTVA = SoldesComptesColonnes(true);
  for (int i = 1; i <= N; ++i) EcartDusTVA[i] = DusClt[i] - SoldeTVA[i];
  TotalEcartDusTVA = TotalDusClt - TotalSoldeTVA;
}

// ---- Deductible VAT ---------------------------------------------------------------------------------------

namespace {
// rfind at position 0 tests the start only: the root "6333" accepts 633300 but not 633000.
bool CommencePar(const std::string& Compte, std::initializer_list<const char*> Racines) {
  for (const char* r : Racines)
    if (Compte.rfind(r, 0) == 0) return true;
  return false;
}
}  // namespace

bool TRapprochementTVADeductible::EstCompteAchats(const std::string& Compte) {
  return CommencePar(Compte, {"60", "20", "21", "24"});
}
bool TRapprochementTVADeductible::EstCompteServices(const std::string& Compte) {
  return CommencePar(Compte, {"61", "62", "765", "6333", "647", "651"});
}

// Adds the declared tax itself, where the collected side reads a pre-tax base, and keeps one
// amount for all rates together. EcartTVA is therefore a single figure on this side.
void TRapprochementTVADeductible::LireDeclarations(TDateTime Debut, TDateTime Fin) {
  TVARecupereeDeclaree = Currency();
  std::unique_ptr<TMemTable> d = ObtenirTVADeclaree(2, Debut, Fin);
  for (d->First(); !d->Eof(); d->Next()) TVARecupereeDeclaree += d->FieldByName("CT_TVA").AsCurrency();
}

void TRapprochementTVADeductible::EcrireTableTemporaire() {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  DataModuleBDDCommun().RafraichirDBTemp();
  KELBdd::DetruireTableTemp(temp, "TMP_RECUP_BS");
  std::string colonnes;
  for (int i = 1; i <= N; ++i) colonnes += Format("TX%d DOUBLE, ", i);
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_RECUP_BS (TRB_CODE COUNTER, TYPE TEXT (1), CPT_CODE TEXT (13), LIBELLE TEXT (64), " +
                                colonnes + "OPERATION TEXT (1), ASSISTANT TEXT (4))");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON TMP_RECUP_BS (TRB_CODE) WITH PRIMARY");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX CPT_CODE ON TMP_RECUP_BS (CPT_CODE)");
  for (const TCompteRapprochementTVA& c : Comptes) {
    std::string valeurs;
    for (int i = 1; i <= N; ++i) valeurs += ", " + KELValSQL::Monnaie(c.Montants[i]);
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_RECUP_BS (CPT_CODE, LIBELLE, " + ColonnesTaux("TX") + ") VALUES (" +
                                  KELValSQLJet::Instance().Texte(c.Compte) + ", " +
                                  KELValSQLJet::Instance().Texte(c.Libelle.substr(0, 64)) + valeurs + ")");
  }
  DataModuleBDDCommun().RafraichirDBTemp();
}

void TRapprochementTVADeductible::CalculerElements() {
  Elements.Elements.clear();
  if (!ExisteFournisseurTVAEncaissement()) return;
  Elements.CalculerPrestationsAvances(CodesTVA, FDebut);
  Elements.Ecrire(TableElements());
}

// The tests run in this order: 213000 gives "I", 607000 gives "A", and the rest, 622600 or 765000
// for example, gives "S".
std::string TRapprochementTVADeductible::TypeCompteEdition(const std::string& Compte) {
  if (Compte.rfind('2', 0) == 0) return "I";
  return Compte.rfind("60", 0) == 0 ? "A" : "S";
}

void TRapprochementTVADeductible::PreparerEdition() const {
  CreerTableEdition("TMP_BSE", "TRB_CODE", false);
  for (const TCompteRapprochementTVA& c : Comptes)
    AjouterLigneEdition("TMP_BSE", TypeCompteEdition(c.Compte), c.Compte, c.Libelle, c.Montants, "", "");
  for (const auto& [type, lignes] : {std::pair{"D", &FDebut}, {"F", &FFin}})
    for (const TLigneRapprochementTVA& l : *lignes) AjouterLigneEdition("TMP_BSE", type, "", l.Libelle, l.Montants, l.Signe, l.Assistant);
  DataModuleBDDCommun().RafraichirDBTemp();
}

// Derives the base and its VAT by column, then their gap with the declared total. When
// Encaissement() holds, the gap is freed of the end rows of three assistants and set against the
// ledger balance.
void TRapprochementTVADeductible::CalculerTotaux() {
  TotauxCorrDeb = TotauxCorrection(TBlocRapprochementTVA::brDebut);
  TotauxCorrFin = TotauxCorrection(TBlocRapprochementTVA::brFin);
  TotalBase = TotalTVA = Currency();
  for (int i = 1; i <= N; ++i) {
    Base[i] = TotauxHT[i] + TotauxCorrDeb[i] + TotauxCorrFin[i];
    TVA[i] = MontantAuTaux(Base[i], CodesTVA[i].Taux);
    TotalBase += Base[i];
    TotalTVA += TVA[i];
  }
  EcartTVA = TotalTVA - TVARecupereeDeclaree;

  Ajustements.clear();
  TotalAjustements.clear();
  SoldeTVADed = TTotauxTVA();
  EcartTotal = TotalSoldeTVADed = EcartSolde = Currency();
  if (!Encaissement()) return;
  TTotauxTVA ajustement;
  for (const TLigneRapprochementTVA& l : FFin) {
    if (l.Assistant != "#F" && l.Assistant != "#G" && l.Assistant != "REAP") continue;
    TTotauxTVA& ligne = Ajustements[l.Assistant];
    Currency& total = TotalAjustements[l.Assistant];
    ligne = TTotauxTVA();
    total = Currency();
    // An empty sign becomes a blank, which matches neither test below: the row still shows in
    // Ajustements but leaves the gap unchanged.
    const char s = l.Signe.empty() ? ' ' : l.Signe[0];
    for (int i = 1; i <= N; ++i) {
      const Currency v = MontantAuTaux(l.Montants[i], CodesTVA[i].Taux);
      ligne[i] = v;
      total += v;
      // Undoes the row's effect on TVA: 500 "+" at 20 percent had raised it by 100, so the
      // adjustment lowers the gap by 100.
      if (s == '+') ajustement[i] -= v;
      else if (s == '-') ajustement[i] += v;
    }
  }
  EcartTotal = EcartTVA;
  for (int i = 1; i <= N; ++i) EcartTotal += ajustement[i];
  // Deductible VAT normally stands in debit, so the balance is used as it is, without the reversal
  // of the collected side. The credit carried forward in 44567 stays out of the comparison.
  TotalSoldeTVADed = Solde("4456*", "44567*");
  EcartSolde = EcartTotal - TotalSoldeTVADed;
  SoldeTVADed = SoldesComptesColonnes(false);
}

}  // namespace kel
