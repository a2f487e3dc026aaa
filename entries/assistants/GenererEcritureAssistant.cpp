// Pending content of the assistant generator: temporary tables, entries, lines, analytic splits,
// extra-accounting and annex rows, centralisation and counts (see GenererEcritureAssistant.h).
#include "entries/assistants/GenererEcritureAssistant.h"

#include <cmath>
#include <map>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/TListeErreurs.h"

namespace kel {

namespace {

// The pending rows live in the temporary database and are written only through this alias or its
// ExecuterTemp lookup; the accounting database below is only read here, for piece numbers already
// used and for distribution keys.
constexpr const char* AliasTemp = "DB_TEMP";
constexpr const char* AliasCompta = "DB_D_COMPTA";

// Statements are built as text in the Jet dialect. TexteAs returns a complete literal, quotes
// included, so the %s places of the formats below must not be quoted again.
const KELValSQL& SqlAs() { return KELValSQLJet::Instance(); }
std::string TexteAs(const std::string& Valeur) { return SqlAs().Texte(Valeur); }
std::string BooleenAs(bool Valeur) { return SqlAs().Booleen(Valeur); }
std::string MonnaieAs(Currency Valeur) { return KELValSQL::Monnaie(Valeur); }
// The date part as DATESERIAL, NULL for the empty date.
std::string DateAs(TDateTime Valeur) {
  // A TDateTime of 0 stands for "no date". The bare word NULL goes unquoted into a VALUES list.
  if (Valeur == 0) return "NULL";
  int a = 0, m = 0, j = 0;
  DecodeDate(Valeur, a, m, j);
  // DATESERIAL takes plain integers, so the statement doesn't depend on any regional date format.
  // 5 March 2024 at 14:30 gives DATESERIAL(2024, 3, 5): the time is lost.
  return Format("DATESERIAL(%d, %d, %d)", a, m, j);
}

// Double quotes become blanks, tabs are removed.
std::string NettoyerTexteAs(const std::string& Texte) {
  std::string propre;
  propre.reserve(Texte.size());
  for (char c : Texte) {
    // The tab vanishes without leaving a blank, unlike the double quote: A"B, a tab, then C gives
    // "A BC".
    if (c == '\t') continue;
    propre += c == '"' ? ' ' : c;
  }
  return propre;
}

// The search resumes after the text just inserted, so a Par that contains De isn't replaced again.
// De must not be empty: an empty pattern is found at each position and the loop would not end.
std::string RemplacerToutAs(std::string Texte, const std::string& De, const std::string& Par) {
  for (size_t pos = Texte.find(De); pos != std::string::npos; pos = Texte.find(De, pos + Par.size()))
    Texte.replace(pos, De.size(), Par);
  return Texte;
}

// An amount as the plain decimal number of the warning ("120,5").
std::string MontantTexteAs(Currency Valeur) { return CurrToStr(Valeur); }

}  // namespace

// Until InitEcriture gives another currency, the generator works in the dossier's own. The inner
// generator starts with its analytic entry window on, which matches FGererAnalytique being off at
// the start.
TGenererEcritureAssistant::TGenererEcritureAssistant()
    : Monnaie(MonnaieDossier()), GenererEcriture(std::make_unique<TGenererEcriture>()) {
  GenererEcriture->CreerCompte = true;
  GenererEcriture->SetAutoriserCreationCptSansFct(true);
  GenererEcriture->AfficherSaisieAna = true;
  // The handler captures this, so it is tied to the address of this object; the class can't be
  // copied, and it owns the inner generator that holds the handler.
  GenererEcriture->SetMethodeErreurEcriture([this](TErreurEcriture& e) { ErreurEcritureDefaut(e); });
}

TGenererEcritureAssistant::~TGenererEcritureAssistant() = default;

// Set this before the temporary tables are created: the analytic table is made only when the flag
// is on at that moment. With splits held in that table the inner generator's entry window is
// turned off; AjouterAnalytique turns it on again for a line that comes without a split.
void TGenererEcritureAssistant::SetGererAnalytique(bool Valeur) {
  FGererAnalytique = Valeur;
  GenererEcriture->AfficherSaisieAna = !Valeur;
}

// The two flags are opposites: asking for the balance only at the end stops the inner generator
// from updating it itself.
void TGenererEcritureAssistant::SetMajBalanceUniquementEnFin(bool Valeur) {
  FMajBalanceUniquementEnFin = Valeur;
  GenererEcriture->SetMAJBalance(!Valeur);
}

// The database is looked up at each call, and its absence becomes an EGestion with a readable
// message instead of a null dereference.
void TGenererEcritureAssistant::ExecuterTemp(const std::string& Requete) {
  TKELDataBase* temp = TKELDataBase::ChercherDataBase(AliasTemp);
  if (temp == nullptr) throw EGestion("Base de données \"DB_TEMP\" manquante !");
  KELBdd::ExecuterSQL(*temp, Requete);
}

void TGenererEcritureAssistant::CreerTemp(const std::string& Requete) {
  if (TKELDataBase::ChercherDataBase(AliasTemp) == nullptr) throw EGestion("Base de données \"DB_TEMP\" manquante !");
  KELBdd::ExecuterSQL(AliasTemp, Requete);
}

// ---- Temporary tables ----------------------------------------------------------------------------------------

void TGenererEcritureAssistant::CreerTableTemporaire() {
  // The replacement lists belong to the pending content, so they are emptied with it. Prefixes and
  // codes must therefore be registered after the tables exist, and again after an InitEcriture
  // that recreates them in single-entry mode.
  FExtraPrefixesRemplaces.clear();
  FExtraCodesRemplaces.clear();
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  commun.RafraichirDBTemp();
  const std::string table = NomTableTmp();
  const std::string analytique = NomTableAnalytique();
  // The analytic table is dropped even when analytic handling is off, so rows of an earlier run
  // under the same number don't linger. The two names without a number are shared, so recreating
  // them here also removes what another generator had put there.
  for (const std::string& nom : {table, std::string("TMP_CENTRAL_ANNEXE_ORI"), analytique,
                                 std::string("TMP_COMPTE_REV_STOCK")})
    KELBdd::DetruireTableTemp(AliasTemp, nom);

  // One table holds two kinds of rows, told apart by TYPE_EDITION: entry lines fill the LE_
  // columns and NUM_ECR, extra-accounting rows fill the EC_ columns and leave NUM_ECR null.
  // TMP_CODE, a counter, gives the insertion order and is the key the analytic rows point to.
  CreerTemp("CREATE TABLE " + table +
               " (TMP_CODE COUNTER, NUM_ECR INTEGER, ECR_ANNEE INTEGER, ECR_MOIS INTEGER, ECR_MON TEXT(1), "
               "ECR_EXT BIT, ECR_REF TEXT(32), JNL_CODE TEXT(4), LE_JOUR INTEGER, LE_PIECE TEXT(16), "
               "LE_FACTURE TEXT(20), LE_LIB TEXT(50), LE_DEB_ORG DOUBLE, LE_CRE_ORG DOUBLE, LE_DEB_PIV DOUBLE, "
               "LE_CRE_PIV DOUBLE, LE_EXT BIT, CPT_CODE TEXT(13), TYPE_EDITION TEXT(15), ORDRE_EDITION INTEGER, "
               "EC_CODE TEXT(32), EC_MOIS INTEGER, EC_LIB TEXT(255), EC_REPRISE BIT, EC_V0 DOUBLE, EC_V1 DOUBLE, "
               "EC_V2 DOUBLE, EC_V3 DOUBLE, EC_V4 DOUBLE, EC_V5 DOUBLE, EC_V6 DOUBLE, EC_V7 DOUBLE, EC_V8 DOUBLE, "
               "EC_V9 DOUBLE, EC_V10 DOUBLE, CPT_CATEG TEXT(1), LE_LET TEXT(5), LE_LETP1 BIT, "
               "LE_LET_PARTIEL BIT, TVA_CODE TEXT(16), LE_DATE_TVA DATE, LE_NOTE MEMO, LE_TAUX DOUBLE, "
               "LE_GED TEXT(32), LE_DATE_LET DATE, ECR_CODE_OLD INTEGER, LE_ORIGINE INTEGER)");
  CreerTemp("CREATE UNIQUE INDEX PrimaryKey ON " + table + " (TMP_CODE) WITH PRIMARY");
  CreerTemp("CREATE INDEX ORDRE_CODE ON " + table +
               " (ORDRE_EDITION, JNL_CODE, ECR_ANNEE, ECR_MOIS, NUM_ECR, LE_JOUR, TMP_CODE)");
  CreerTemp("CREATE INDEX EC_CODE ON " + table + " (EC_CODE)");
  // Matches the search made by _AjouterExtraComptable, which looks a row up by code and month
  // before each update.
  CreerTemp("CREATE INDEX EC_CODE_MOIS ON " + table + " (EC_CODE, EC_MOIS)");

  // Annex rows are linked to an entry by ECR_REF, its reference, and not by a line key.
  CreerTemp("CREATE TABLE TMP_CENTRAL_ANNEXE_ORI (CAO_CODE COUNTER, CAO_LIB TEXT(255), CAO_MT DOUBLE, "
               "CAO_DEDUCT BIT, CAO_ANNEXE INTEGER, CAO_DATE_DEB DATE, CAO_DATE_FIN DATE, CODE_ORI INTEGER, "
               "CPT_CODE TEXT(13), ECR_REF TEXT(32), CAO_NP1 BIT)");
  CreerTemp("CREATE UNIQUE INDEX PrimaryKey ON TMP_CENTRAL_ANNEXE_ORI (CAO_CODE) WITH PRIMARY");
  CreerTemp("CREATE TABLE TMP_COMPTE_REV_STOCK (COMPTE_STOCK TEXT(13), REV TEXT(10), SUPER TEXT(10), "
               "COCHE_REV TEXT(1), REV_NP1 TEXT(10), SUPER_NP1 TEXT(10), COCHE_REV_NP1 TEXT(1), DEBIT DOUBLE, "
               "CREDIT DOUBLE)");
  CreerTemp("CREATE UNIQUE INDEX PrimaryKey ON TMP_COMPTE_REV_STOCK (COMPTE_STOCK) WITH PRIMARY");
  if (FGererAnalytique) {
    // TMP_CODE repeats the key of the entry line. It isn't unique here: a line split by a
    // distribution key has one row for each section set of that key.
    CreerTemp("CREATE TABLE " + analytique +
                 " (TEA_CODE COUNTER, TMP_CODE INTEGER, TEA_N1 TEXT(20), TEA_N2 TEXT(20), TEA_N3 TEXT(20), "
                 "TEA_DEB DOUBLE, TEA_CRE DOUBLE)");
    CreerTemp("CREATE UNIQUE INDEX PrimaryKey ON " + analytique + " (TEA_CODE) WITH PRIMARY");
  }
  // Reached only when the statements above have succeeded. If the first creation throws, the flag
  // stays off and the next caller that tests it tries again.
  TableTmpCree = true;
  // The second refresh comes after the creations so that the new tables can be read back into the
  // database's structure.
  commun.RafraichirDBTemp();
}

// Condition is appended as it stands, so it must start with a blank and WHERE, or be empty to
// count the whole table. Before the table exists the answer is 0, so the counts can be asked at
// any time.
int32_t TGenererEcritureAssistant::Compter(const std::string& Condition) const {
  if (!KELBdd::ExisteTable(AliasTemp, NomTableTmp())) return 0;
  return KELBdd::CompterNbEnregRequete(AliasTemp, "SELECT TMP_CODE FROM " + NomTableTmp() + Condition);
}

// Counts rows, not entries: an entry of three lines plus one extra-accounting row gives 4.
int32_t TGenererEcritureAssistant::NombreEcritureAGenerer() const { return Compter(""); }
// Lines made by CentraliserParEcriture are counted here too, since they go through AjouterLigne,
// which writes DETAIL.
int32_t TGenererEcritureAssistant::NombreEcriture() const { return Compter(" WHERE TYPE_EDITION = 'DETAIL'"); }
int32_t TGenererEcritureAssistant::NombreExtraComptable() const {
  return Compter(" WHERE TYPE_EDITION = 'EXTRA_COMPTABLE'");
}
int32_t TGenererEcritureAssistant::NombreEcrCentralise() const {
  return Compter(" WHERE TYPE_EDITION = 'CENTRALISATION'");
}

// ---- Entries and lines -------------------------------------------------------------------------------------

void TGenererEcritureAssistant::InitEcriture(int32_t Annee_, int32_t Mois_, char Monnaie_, const std::string& Journal_,
                                             bool Extourne_, const std::string& Reference_) {
  // Forgets the last line and the last computed piece: a split must not attach to a line of the
  // preceding entry, and the automatic piece depends on the year, month and reference about to
  // change.
  DernierTmpCode = -1;
  DernierePieceAuto.clear();
  // This comes before the checks, so in single-entry mode a call refused below has already dropped
  // the previous pending content. With MultiEcriture on, only the first call creates the tables.
  if (!TableTmpCree || !MultiEcriture) CreerTableTemporaire();
  if (Annee_ < 1899 || Mois_ < 1 || Mois_ > 12 || Journal_.empty())
    throw EGestion(Format("Erreur lors de l'initialisation de l'écriture ! \rUn des paramètres suivants est erroné : "
                          "\r - Année = %d\r - Mois = %d\r - Monnaie = %s\r - Journal = %s.",
                          Annee_, Mois_, std::string(1, Monnaie_), Journal_));
  if (Extourne_ && NatureJournal(Journal_) != 5)
    throw EGestion(Format("Erreur lors de l'initialisation de l'écriture ! \rPour créer une écriture extournable la "
                          "nature du journal (%s - %s) doit être : \"Op. diverses (Situ/Inv)\".",
                          Journal_, LibelleJournal(Journal_)));
  // The description of the entry is assigned only once the checks have passed; a refused call
  // leaves the fields of the previous entry in place.
  Annee = Annee_;
  Mois = Mois_;
  Monnaie = Monnaie_;
  Journal = Journal_;
  Extourne = Extourne_;
  Reference = Reference_;

  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasTemp, "SELECT MAX(NUM_ECR) AS DERNIER FROM " + NomTableTmp());
  // Numbering follows the highest number stored: after entries 1 and 2 the next is 3. MAX skips
  // the null numbers of extra-accounting rows, so a table holding only those gives null and the
  // numbering starts at 1. An entry that received no line leaves no trace, and its number is taken
  // again.
  EcritureEnCours = (q->Eof() || q->FieldByName("DERNIER").IsNull()) ? 1 : q->FieldByName("DERNIER").AsInteger() + 1;

  if (FGererPieceAuto) {
    // The journal's last piece is read only while no number is held. Later entries go on from the
    // number in memory, even when they are on another journal.
    if (NumeroPieceAuto.empty()) {
      TKELTable& journaux = *DataModuleBDDCompta().TableJOURNAL();
      if (journaux.FindKey({Variant(Journal)})) NumeroPieceAuto = Trim(journaux.FieldByName("JNL_DER_PIECE").AsString());
      // Sixteen zeros fill the width of LE_PIECE and serve as the starting point when the journal
      // isn't found or has no last piece.
      if (NumeroPieceAuto.empty()) NumeroPieceAuto = "0000000000000000";
    }
    // Incremented once per entry, not per line, so the lines of an entry share one piece number.
    NumeroPieceAuto = IncrementerNumeroPiece(NumeroPieceAuto);
  }
}

std::string TGenererEcritureAssistant::PieceAutoReference() {
  // Computed once per entry: later lines without a piece get the same number and the stored lines
  // aren't searched again. InitEcriture clears it.
  if (!DernierePieceAuto.empty()) return DernierePieceAuto;
  std::string reste = Reference;
  KELChaine::ExtraireEltSyntaxical(reste, "_");
  const std::string annee = std::to_string(Annee);
  // Two-digit year, month, then the first four characters of what remains of the reference. March
  // 2024 with "STOCK" remaining gives "2403-STOC-"; with the six-digit counter, "2403-STOC-000001"
  // fills the 16 characters of LE_PIECE exactly.
  const std::string prefixe = Format("%s%2.2d-%4.4s-", annee.size() >= 4 ? annee.substr(2, 2) : annee, Mois,
                                     utf8::Debut(reste, 4));
  const std::string& cle = prefixe;
  int64_t compteur = 1;
  // The pattern is quoted as it is escaped: TexteAs would double its doubled quotes again.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasCompta, "SELECT LE_PIECE FROM LIGNE_ECRITURE WHERE LE_PIECE LIKE \"" + EchapperChaineLikeJet(cle) + "*\"");
  for (; !q->Eof(); q->Next()) {
    const std::string piece = q->FieldByName("LE_PIECE").AsString();
    // LIKE in Jet ignores case, so it can return pieces whose prefix differs from this one; the
    // byte comparison keeps only exact matches.
    if (piece.compare(0, cle.size(), cle) != 0) continue;
    int64_t valeur = 0;
    // Keeps the highest counter plus one, whatever order the rows come in: 000007 and 000012 give
    // 13. A suffix that isn't a number is passed over, and with no usable piece the counter stays
    // at 1.
    if (TryStrToInt64(Trim(piece.substr(cle.size(), 6)), valeur) && valeur + 1 > compteur) compteur = valeur + 1;
  }
  DernierePieceAuto = cle + Format("%6.6d", static_cast<int>(compteur));
  return DernierePieceAuto;
}

// The other overloads end here. The line is checked, its texts cleaned, its amounts converted to
// the dossier's currency, then one row is inserted under the entry number set by InitEcriture;
// with analytic handling on, the key of that row is kept for AjouterAnalytique.
bool TGenererEcritureAssistant::AjouterLigne(int32_t Jour, const std::string& Piece, const std::string& Facture,
                                             const std::string& Libelle, Currency Debit, Currency Credit,
                                             const std::string& Compte, const std::string& Lettrage, bool LettrageNP1,
                                             const std::string& TvaCode, TDateTime LeDateTva,
                                             const std::string& LeNote, bool LettragePartiel,
                                             const std::string& LeGed, TDateTime DateLettrage,
                                             int32_t OrigineAnaLECode) {
  // The month is tested first so that DaysInAMonth gets a valid one. Before any InitEcriture the
  // month is 0, so a line is refused rather than stored without an entry.
  const bool jourValide = Mois >= 1 && Mois <= 12 && Jour >= 1 && Jour <= DaysInAMonth(Annee, Mois);
  // The two tests are equal when both amounts are zero or both are set, so exactly one side must
  // carry an amount: 120 and 0 passes, 0 and 0 or 120 and 50 is refused. A negative amount counts
  // as set.
  if (Compte.empty() || !jourValide || (Debit != Currency()) == (Credit != Currency())) {
    const std::string message = Format("Erreur lors de l'ajout d'une ligne d'écriture ! \rUn des paramètres suivants "
                                       "est erroné : \r - Jour = %d\r - Débit = %s\r - Crédit = %s\r - Compte = %s\r"
                                       "Cette ligne sera ignorée.",
                                       Jour, MontantTexteAs(Debit), MontantTexteAs(Credit), Compte);
    if (ListeLignesRefusees == nullptr) {
      KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
      return false;
    }
    // Listed line by line in the caller's error-list window, which shows it once every line is added.
    size_t debut = 0;
    for (size_t fin = message.find('\r'); ; fin = message.find('\r', debut)) {
      ListeLignesRefusees->Ajouter(message.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
      // The test comes after the addition, so the text behind the last return is listed too.
      if (fin == std::string::npos) break;
      debut = fin + 1;
    }
    return false;
  }
  std::string piece = Piece;
  // A blank piece is replaced from the reference only when journal numbering is off. With it on,
  // the INSERT below writes NumeroPieceAuto and ignores the piece given by the caller.
  if (Trim(piece).empty() && !FGererPieceAuto) piece = PieceAutoReference();
  piece = NettoyerTexteAs(piece);
  const std::string facture = NettoyerTexteAs(Facture);
  // The label is stored as typed: TexteAs makes its literal, and the searches on it escape their own patterns.
  const std::string libelle = NettoyerTexteAs(Libelle);

  // For an entry in the dossier's currency the two pairs of amounts are equal and the rate is 1.
  Currency debPiv = Debit;
  Currency crePiv = Credit;
  double taux = 1.0;
  const char monnaieDossier = MonnaieDossier();
  if (Monnaie != monnaieDossier) {
    const TDateTime date = EncodeDate(Annee, Mois, Jour);
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasTemp, Format("SELECT MAX(NUM_ECR) AS DERNIER FROM %s", NomTableTmp()));
    // The line is the first of its entry when the highest number stored isn't yet the current one,
    // which also covers an empty table.
    const bool premiere = q->Eof() || q->FieldByName("DERNIER").IsNull() ||
                          q->FieldByName("DERNIER").AsInteger() != EcritureEnCours;
    // The rate is fetched for the first line and kept for the following ones: lines dated the 5th
    // and the 20th both use the rate of the 5th. With a rate per line, debits and credits equal in
    // the entry's currency could differ once converted.
    if (premiere) DernierTauxDevise = TauxParite(std::string(1, Monnaie), false, date);
    debPiv = ConvertirDevise(monnaieDossier, Monnaie, DernierTauxDevise, Debit, date);
    crePiv = ConvertirDevise(monnaieDossier, Monnaie, DernierTauxDevise, Credit, date);
    taux = DernierTauxDevise;
  }

  const std::string table = NomTableTmp();
  // Amounts are stored twice, in the entry's currency (ORG) and in the dossier's (PIV). The
  // entry's number also goes into ECR_CODE_OLD, and the reversal flag into both the entry and the
  // line columns. Arguments must follow the column list exactly, as nothing but position links
  // them.
  ExecuterTemp(Format(
      "INSERT INTO %s (NUM_ECR, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_EXT, ECR_REF, JNL_CODE, LE_JOUR, LE_PIECE, "
      "LE_FACTURE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV, LE_EXT, CPT_CODE, TYPE_EDITION, "
      "ORDRE_EDITION, CPT_CATEG, LE_LET, LE_LETP1, LE_LET_PARTIEL, TVA_CODE, LE_DATE_TVA, LE_NOTE, LE_TAUX, LE_GED, "
      "LE_DATE_LET, ECR_CODE_OLD, LE_ORIGINE) VALUES (%d, %d, %d, %s, %s, %s, %s, %d, %s, %s, %s, %s, %s, %s, %s, %s, "
      "%s, 'DETAIL', 1, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %d, %d)",
      table, EcritureEnCours, Annee, Mois, TexteAs(std::string(1, Monnaie)), BooleenAs(Extourne), TexteAs(Reference),
      TexteAs(Journal), Jour, TexteAs(FGererPieceAuto ? NumeroPieceAuto : piece), TexteAs(facture), TexteAs(libelle),
      MonnaieAs(Debit), MonnaieAs(Credit), MonnaieAs(debPiv), MonnaieAs(crePiv), BooleenAs(Extourne), TexteAs(Compte),
      TexteAs(std::string(1, TypeCompte(Compte))), TexteAs(Lettrage), BooleenAs(LettrageNP1),
      BooleenAs(LettragePartiel), TexteAs(TvaCode), DateAs(LeDateTva), TexteAs(KELMemo::Formater(LeNote)),
      KELValSQL::Double(taux), TexteAs(LeGed), DateAs(DateLettrage), EcritureEnCours, OrigineAnaLECode));
  if (FGererAnalytique) {
    // The counter grows with each insert into this generator's own table, so the maximum read
    // right after the INSERT is the line just added. Another insert in between would shift the
    // split to the wrong line.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasTemp, "SELECT MAX(TMP_CODE) AS DERNIER FROM " + table);
    DernierTmpCode = q->FieldByName("DERNIER").AsInteger();
  } else {
    DernierTmpCode = -1;
  }
  return true;
}

bool TGenererEcritureAssistant::AjouterLigne(int32_t Jour, const std::string& Piece, const std::string& Libelle,
                                             Currency Debit, Currency Credit, const std::string& Compte,
                                             const std::string& TvaCode, TDateTime LeDateTva,
                                             const std::string& LeNote, const std::string& LeGed,
                                             int32_t OrigineAnaLECode) {
  // This form has no invoice number and no lettering; the lettering date 0 is stored as NULL.
  return AjouterLigne(Jour, Piece, "", Libelle, Debit, Credit, Compte, "", false, TvaCode, LeDateTva, LeNote, false,
                      LeGed, 0, OrigineAnaLECode);
}

bool TGenererEcritureAssistant::AjouterLigne(int32_t Jour, const std::string& Piece, const std::string& Facture,
                                             const std::string& Libelle, Currency Debit, Currency Credit,
                                             const std::string& Compte, const std::string& TvaCode,
                                             TDateTime LeDateTva, const std::string& LeNote) {
  // Differs from the previous form by taking an invoice number before the label; it has no
  // document code, and the origin is set to -1.
  return AjouterLigne(Jour, Piece, Facture, Libelle, Debit, Credit, Compte, "", false, TvaCode, LeDateTva, LeNote,
                      false, "", 0, -1);
}

bool TGenererEcritureAssistant::AjouterLigne(int32_t Jour, const std::string& Piece, const std::string& Libelle,
                                             Currency Debit, Currency Credit, const std::string& Compte,
                                             TAnnexeORI AnnexeORI, TCodeORI CodeORI, Currency MtAnnexe,
                                             bool Deductible, TDateTime DateDeb, TDateTime DateFin,
                                             const std::string& TvaCode, TDateTime LeDateTva,
                                             const std::string& LeNote, bool LettragePartiel,
                                             const std::string& LeGed) {
  const bool ecrite = AjouterLigne(Jour, Piece, "", Libelle, Debit, Credit, Compte, "", false, TvaCode, LeDateTva,
                                   LeNote, LettragePartiel, LeGed, 0, -1);
  // The annex row is added only when the line was accepted, so a refused line leaves no annex
  // amount behind.
  if (ecrite) AjouterAnnexe(Libelle, Compte, AnnexeORI, CodeORI, MtAnnexe, Deductible, DateDeb, DateFin);
  return ecrite;
}

// ---- Analytic splits ---------------------------------------------------------------------------------------

void TGenererEcritureAssistant::AjouterAnalytique(const std::string& AnaN1, const std::string& AnaN2,
                                                  const std::string& AnaN3, Currency AnaDeb, Currency AnaCre,
                                                  const std::string& CrCode) {
  // The split attaches to DernierTmpCode, so the call must directly follow the AjouterLigne it
  // belongs to, with analytic handling on: otherwise there is no table to insert into. A
  // distribution key takes precedence over sections, and sections over entry by hand.
  const std::string table = NomTableAnalytique();
  const auto inserer = [&](const std::string& N1, const std::string& N2, const std::string& N3, Currency Deb,
                           Currency Cre) {
    ExecuterTemp(Format("INSERT INTO %s (TMP_CODE, TEA_N1, TEA_N2, TEA_N3, TEA_DEB, TEA_CRE) VALUES (%d, %s, %s, %s, "
                        "%s, %s)",
                        table, DernierTmpCode, TexteAs(N1), TexteAs(N2), TexteAs(N3), MonnaieAs(Deb), MonnaieAs(Cre)));
  };
  if (!CrCode.empty()) {
    struct TCle {
      std::string N1, N2, N3;
      double Repartition;
    };
    std::vector<TCle> cles;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasCompta, "SELECT LR_N1, LR_N2, LR_N3, LR_REPARTITION FROM LIGNE_REPARTITION WHERE CR_CODE = " +
                         TexteAs(CrCode));
    for (; !q->Eof(); q->Next())
      cles.push_back({q->FieldByName("LR_N1").AsString(), q->FieldByName("LR_N2").AsString(),
                      q->FieldByName("LR_N3").AsString(), q->FieldByName("LR_REPARTITION").AsFloat()});
    // An unknown key leaves the choice to the user: "No" leaves through EAbort while the entry
    // line is already pending, "Yes" goes on as for a line without a split.
    if (cles.empty()) {
      if (KelMessageDlg::Afficher("La clé de répartition n'existe pas ! Voulez vous continuer et saisir l'analytique ?",
                                  mtConfirmation, mbYesNo) != mrYes)
        throw EAbort("");
      GenererEcriture->AfficherSaisieAna = true;
      GenererEcriture->SetAnalytique(true);
      return;
    }
    // The split is known, so the inner generator isn't asked to have it entered.
    GenererEcriture->SetAnalytique(false);
    Currency total;
    const Currency attendu = AnaDeb + AnaCre;
    // Each share is rounded on its own and the last one takes the difference. 100 over three keys
    // of 33.33 % gives 33.33 three times, 99.99 in total; the difference of -0.01 is subtracted
    // from the last share, which becomes 33.34. Percentages that don't add up to 100 are made up
    // the same way: 50 and 30 give 50 and 50.
    for (size_t i = 0; i < cles.size(); ++i) {
      const auto part = [&](Currency Montant) {
        return Montant == Currency()
                   ? Currency()
                   : KELFormater::ArrondiMonnetaire(Currency::DepuisDouble(Montant.EnDouble() * cles[i].Repartition /
                                                                           100.0));
      };
      Currency deb = part(AnaDeb);
      Currency cre = part(AnaCre);
      total = total + deb + cre;
      if (i + 1 == cles.size() && total != attendu) {
        // The difference is measured over debit and credit together, so the caller is expected to
        // give an amount on one side only, as for the line itself.
        const Currency ecart = total - attendu;
        if (AnaDeb != Currency()) deb = deb - ecart;
        if (AnaCre != Currency()) cre = cre - ecart;
      }
      inserer(cles[i].N1, cles[i].N2, cles[i].N3, deb, cre);
    }
    return;
  }
  // The first section decides: without it, a second or third one is ignored and the split is left
  // to be entered by hand.
  if (!AnaN1.empty()) {
    inserer(AnaN1, AnaN2, AnaN3, AnaDeb, AnaCre);
    GenererEcriture->SetAnalytique(false);
    return;
  }
  GenererEcriture->AfficherSaisieAna = true;
  GenererEcriture->SetAnalytique(true);
}

// ---- Extra-accounting and annex rows -----------------------------------------------------------------------

void TGenererEcritureAssistant::AjouterExtraComptable(const std::string& ECCode, int32_t Mois_,
                                                      const std::string& Libelle, bool Reprise, Currency N,
                                                      Currency NM1, Currency NM2, Currency NM3, Currency NM4,
                                                      Currency NM5, Currency NM6, Currency NM7, Currency NM8,
                                                      Currency NM9, Currency NP1) {
  // Extra-accounting rows need no entry, so this can be the first call made on the generator and
  // must then create the tables itself.
  if (!TableTmpCree) CreerTableTemporaire();
  int a = 0, m = 0, j = 0;
  DecodeDate(DateRevision(), a, m, j);
  std::string valeurs;
  // The order fixes the columns: N goes to EC_V0, NM1 to NM9 to EC_V1 to EC_V9, NP1 to EC_V10.
  // Each value brings its own leading comma, which is why the format ends with two %s side by
  // side.
  for (Currency v : {N, NM1, NM2, NM3, NM4, NM5, NM6, NM7, NM8, NM9, NP1}) valeurs += ", " + MonnaieAs(v);
  // Year, month and day come from the revision date; the month the values relate to is held apart
  // in EC_MOIS. NUM_ECR stays null, which keeps these rows out of the centralisation.
  ExecuterTemp(Format("INSERT INTO %s (ECR_ANNEE, ECR_MOIS, LE_JOUR, JNL_CODE, TYPE_EDITION, ORDRE_EDITION, EC_CODE, "
                      "EC_MOIS, EC_LIB, EC_REPRISE, EC_V0, EC_V1, EC_V2, EC_V3, EC_V4, EC_V5, EC_V6, EC_V7, EC_V8, "
                      "EC_V9, EC_V10) VALUES (%d, %d, %d, %s, 'EXTRA_COMPTABLE', 3, %s, %d, %s, %s%s)",
                      NomTableTmp(), a, m, j, TexteAs(JournalRevision()), TexteAs(ECCode), Mois_, TexteAs(Libelle),
                      BooleenAs(Reprise), valeurs));
}

void TGenererEcritureAssistant::_AjouterExtraComptable(const std::string& ECCode, int32_t Mois_, int32_t Periode,
                                                       Currency Valeur, const std::string& Libelle, bool Reprise,
                                                       bool EcrireLibVide) {
  // The period becomes part of a column name below, EC_V0 to EC_V10, so a value outside the range
  // would name a column that doesn't exist.
  if (Periode < 0 || Periode > 10 || Mois_ < 0 || Mois_ > 12) return;
  if (!TableTmpCree) CreerTableTemporaire();
  const std::string libelle = Trim(Libelle);
  const std::string table = NomTableTmp();
  // The same condition serves the count and the update, so the row tested is the row written.
  const std::string cle = Format(" WHERE EC_CODE = %s AND EC_MOIS = %d AND TYPE_EDITION = 'EXTRA_COMPTABLE'",
                                 TexteAs(ECCode), Mois_);
  // Three cases: a label given is written, an empty one with EcrireLibVide writes the marker, and
  // an empty one without it leaves the label already in the row untouched.
  std::string libelleEcrit;
  bool ecrireLibelle = true;
  if (!libelle.empty()) libelleEcrit = libelle;
  else if (EcrireLibVide) libelleEcrit = "\xC3\xBF";  // "ÿ": empties the stored label at generation
  else ecrireLibelle = false;
  // The row is created without amounts, and the update that follows fills one period. Calls for
  // periods 0, 1 and 2 thus build up a single row. Reprise counts only at creation; on an existing
  // row it is ignored.
  if (KELBdd::CompterNbEnregRequete(AliasTemp, "SELECT TMP_CODE FROM " + table + cle) == 0) {
    int a = 0, m = 0, j = 0;
    DecodeDate(DateRevision(), a, m, j);
    ExecuterTemp(Format("INSERT INTO %s (ECR_ANNEE, ECR_MOIS, LE_JOUR, JNL_CODE, TYPE_EDITION, ORDRE_EDITION, EC_CODE, "
                        "EC_MOIS, EC_REPRISE) VALUES (%d, %d, %d, %s, 'EXTRA_COMPTABLE', 3, %s, %d, %s)",
                        table, a, m, j, TexteAs(JournalRevision()), TexteAs(ECCode), Mois_, BooleenAs(Reprise)));
  }
  // Period 2 writes EC_V2 and leaves the other periods as they are. If AjouterExtraComptable had
  // appended several rows with this code and month, each of them receives the value.
  std::string miseAJour = Format("UPDATE %s SET EC_V%d = %s", table, Periode, MonnaieAs(Valeur));
  if (ecrireLibelle) miseAJour += ", EC_LIB = " + TexteAs(libelleEcrit);
  ExecuterTemp(miseAJour + cle);
}

int32_t TGenererEcritureAssistant::MoisExtraComptableRevision() {
  int ar = 0, mr = 0, jr = 0, af = 0, mf = 0, jf = 0;
  DecodeDate(DateRevision(), ar, mr, jr);
  DecodeDate(FinExercice(), af, mf, jf);
  // Year and month must both match. With an exercise ending 31/12/2024, a revision on 31/12/2024
  // gives 0, one on 30/06/2024 gives 6, and one in December 2023 gives 12.
  return (ar == af && mr == mf) ? 0 : mr;
}

void TGenererEcritureAssistant::_AjouterExtraComptable(const std::string& ECCode, int32_t Periode, Currency Valeur,
                                                       const std::string& Libelle) {
  _AjouterExtraComptable(ECCode, MoisExtraComptableRevision(), Periode, Valeur, Libelle, false, false);
}

void TGenererEcritureAssistant::AjouterAnnexe(const std::string& Libelle, const std::string& Compte,
                                              TAnnexeORI AnnexeORI, TCodeORI CodeORI, Currency MtAnnexe,
                                              bool Deductible, TDateTime DateDeb, TDateTime DateFin) {
  if (!TableTmpCree) CreerTableTemporaire();
  // Question marks are removed from the annex label only; the entry line keeps the label with
  // them.
  const std::string libelle = RemplacerToutAs(Libelle, "?", "");
  // The row takes the reference of the current entry, so InitEcriture must have set it first.
  // Rounding the dates down turns a value holding only a time, such as 0.5, into 0, which DateAs
  // writes as NULL.
  ExecuterTemp(Format("INSERT INTO TMP_CENTRAL_ANNEXE_ORI (CAO_LIB, CPT_CODE, CAO_MT, CAO_ANNEXE, CODE_ORI, CAO_DEDUCT, "
                      "CAO_DATE_DEB, CAO_DATE_FIN, ECR_REF, CAO_NP1) VALUES (%s, %s, %s, %d, %d, %s, %s, %s, %s, %s)",
                      TexteAs(libelle), TexteAs(Compte), MonnaieAs(MtAnnexe), static_cast<int>(AnnexeORI),
                      static_cast<int>(CodeORI), BooleenAs(Deductible), DateAs(std::floor(DateDeb)),
                      DateAs(std::floor(DateFin)), TexteAs(Reference), BooleenAs(RevisionApresFinExercice())));
}

// ---- Centralisation ------------------------------------------------------------------------------------------

void TGenererEcritureAssistant::CentraliserParEcriture(const std::string& Piece, const std::string& Libelle) {
  // The old lines are read into memory first because the new ones go into the same table. With
  // entries 1 and 2 pending, the centralised ones become 3 and 4, then 1 and 2 are deleted.
  // MultiEcriture must be on: otherwise InitEcriture would recreate the tables, and the amounts
  // still to be summed would be gone.
  struct TLigneLue {
    int32_t NumEcr, Annee, Mois;
    std::string Mon, Jnl, Ref, Compte, Tva;
    bool Ext;
    TDateTime DateTva;
  };
  std::vector<TLigneLue> lignes;
  {
    // NUM_ECR >= 1 leaves out extra-accounting rows. The sort keeps the lines of an entry together
    // and sets the order of the new lines: by account category, then by first appearance. The
    // first row of an account also supplies the VAT code and date of its centralised line.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasTemp, "SELECT NUM_ECR, ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_EXT, ECR_REF, CPT_CODE, TVA_CODE, "
                   "LE_DATE_TVA FROM " + NomTableTmp() +
                       " WHERE NUM_ECR >= 1 ORDER BY NUM_ECR, CPT_CATEG, TMP_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, "
                       "JNL_CODE, ECR_EXT, ECR_REF, CPT_CODE");
    for (; !q->Eof(); q->Next())
      lignes.push_back({q->FieldByName("NUM_ECR").AsInteger(), q->FieldByName("ECR_ANNEE").AsInteger(),
                        q->FieldByName("ECR_MOIS").AsInteger(), q->FieldByName("ECR_MON").AsString(),
                        q->FieldByName("JNL_CODE").AsString(), q->FieldByName("ECR_REF").AsString(),
                        q->FieldByName("CPT_CODE").AsString(), q->FieldByName("TVA_CODE").AsString(),
                        q->FieldByName("ECR_EXT").AsBoolean(),
                        q->FieldByName("LE_DATE_TVA").IsNull() ? 0.0 : q->FieldByName("LE_DATE_TVA").AsDateTime()});
  }
  if (lignes.empty()) return;
  const std::string table = NomTableTmp();
  std::set<std::string> comptesVus;
  int32_t numCourant = 0;
  int32_t jour = 0;
  std::string libelle;
  for (const TLigneLue& l : lignes) {
    // Pending numbers start at 1, so the initial 0 makes the first row open an entry. The set of
    // accounts is emptied because the same account is centralised separately in each entry.
    if (l.NumEcr != numCourant) {
      numCourant = l.NumEcr;
      comptesVus.clear();
      InitEcriture(l.Annee, l.Mois, l.Mon.empty() ? MonnaieDossier() : l.Mon[0], l.Jnl, l.Ext, l.Ref);
      // Centralised lines are dated the last day of the month, and an entry in another currency is
      // converted again at the rate for that day.
      jour = DaysInAMonth(l.Annee, l.Mois);
      // A label "Stock #MOIS/#ANNEE" becomes "Stock 03/2024" for March 2024.
      libelle = RemplacerToutAs(RemplacerToutAs(Libelle, "#MOIS", Format("%.2d", l.Mois)), "#ANNEE",
                                std::to_string(l.Annee));
    }
    // The query below sums the whole account within the entry, so its later rows must be skipped
    // or the amounts would be written again.
    if (!comptesVus.insert(l.Compte).second) continue;
    std::unique_ptr<TKELQuery> s = KELBdd::CreerRequete(
        AliasTemp, Format("SELECT LE_DEB_ORG, LE_CRE_ORG FROM %s WHERE NUM_ECR = %d AND CPT_CODE = %s", table, l.NumEcr,
                          TexteAs(l.Compte)));
    Currency debit, credit;
    for (; !s->Eof(); s->Next()) {
      // The amounts are added as Currency values rather than by SUM over the DOUBLE columns, then
      // rounded before being tested against zero.
      debit = debit + s->FieldByName("LE_DEB_ORG").AsCurrency();
      credit = credit + s->FieldByName("LE_CRE_ORG").AsCurrency();
    }
    debit = KELFormater::ArrondiMonnetaire(debit);
    credit = KELFormater::ArrondiMonnetaire(credit);
    // The sides aren't offset: 100 in debit and 30 in credit give two lines, since AjouterLigne
    // accepts only one side at a time. A side whose sum is zero gives no line.
    if (debit != Currency()) AjouterLigne(jour, Piece, libelle, debit, Currency(), l.Compte, l.Tva, l.DateTva, "", "", -1);
    if (credit != Currency())
      AjouterLigne(jour, Piece, libelle, Currency(), credit, l.Compte, l.Tva, l.DateTva, "", "", -1);
  }
  // Done last, because the sums above are read from the old rows. The list is sorted by number, so
  // its last element holds the highest old one, and the new entries, numbered above it, remain.
  ExecuterTemp(Format("DELETE FROM %s WHERE NUM_ECR >= 1 AND NUM_ECR <= %d", table, lignes.back().NumEcr));
}

}  // namespace kel
