// The ledger analysis of the theoretical VAT control: the month loop, the line step on the pre-tax and VAT
// accounts, the gap step, the re-analysis of one entry and the writing of the tables (see GenererTVATheorique.h).
#include "vat/common/GenererTVATheorique.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "accounting/PlanComptable.h"
#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELLog.h"
#include "vat/common/GenererTVATheoriqueInternes.h"
#include "vat/common/OutilsTVA.h"
#include "vat/common/OutilsTVAInternes.h"

namespace kel {

namespace {

// Compares the VAT that pre-tax lines should bear with the VAT booked on the VAT accounts.
// Analyser reads the ledger month by month and passes the lines one at a time to AnalyserLigne,
// which adds them up in the HT and TVA maps under VAT code, account and entry, or hands customer
// lines to TraiterLigneClient. ControlerEcarts then marks the pre-tax rows whose entry does not
// balance, and EcrireTables copies the maps to the temporary database. ControlerEcriture repeats
// that path for one entry, on the state left by the last full run, so Executer comes first.
constexpr const char* AliasTemp = "DB_TEMP";

// The temporary database's engine runs the statements on the tables made by statement, which its structure
// does not know.
TKELDataBase& BaseTemp() { return DataModuleBDDCommun().DatabaseTEMP(); }

// Null amounts become zero, so that a line with only one side filled can still be subtracted and
// summed.
Currency MontantChamp(const TField& F) { return F.IsNull() ? Currency() : F.AsCurrency(); }

// The time of day is cut off so that BETWEEN compares whole days with DATESERIAL, which has no
// time part.
std::string JetDate(TDateTime D) { return KELValSQLJet::Instance().LaDate(std::floor(D)); }

// Drops the table before creating it, so rows and columns of an earlier run cannot remain. The
// index entries are complete SQL statements and run after the CREATE TABLE they refer to.
void RecreerTable(const std::string& Nom, const std::string& Colonnes, const std::vector<std::string>& Index) {
  KELBdd::DetruireTableTemp(AliasTemp, Nom);
  KELBdd::ExecuterSQL(BaseTemp(), "CREATE TABLE " + Nom + " (" + Colonnes + ")");
  for (const std::string& i : Index) KELBdd::ExecuterSQL(BaseTemp(), i);
}

// Shared by the month query and the single-entry query. LireLignes looks the columns up by name,
// so one removed here must also be removed there, except those it reads through FindField.
constexpr const char* ColonnesLignes =
    "ECRITURE.ECR_CODE, ECRITURE.ECR_REF, ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR, "
    "LIGNE_ECRITURE.CPT_CODE, LIGNE_ECRITURE.TVA_CODE, LIGNE_ECRITURE.LE_DEB_PIV, LIGNE_ECRITURE.LE_CRE_PIV, "
    "LIGNE_ECRITURE.LE_DEB_ORG, LIGNE_ECRITURE.LE_CRE_ORG, JOURNAL.JNL_NATURE, LIGNE_ECRITURE.LE_DATE_TVA, "
    "JOURNAL.JNL_CODE, LIGNE_ECRITURE.LE_LIB";
// With inner joins, a line without its entry, or an entry without its journal, does not come back
// at all.
constexpr const char* JointureLignes =
    " FROM (JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN LIGNE_ECRITURE ON "
    "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE";

// Loads the whole result before returning, which gives the callers the line count for the progress
// bar before the analysis starts.
std::vector<TLigneAnalyse> LireLignes(const std::string& Requete) {
  std::vector<TLigneAnalyse> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Requete, true, true, true);
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneAnalyse l;
    l.EcrCode = q->FieldByName("ECR_CODE").AsInteger();
    l.Reference = q->FieldByName("ECR_REF").AsString();
    l.Annee = q->FieldByName("ECR_ANNEE").AsInteger();
    l.Mois = q->FieldByName("ECR_MOIS").AsInteger();
    l.Jour = q->FieldByName("LE_JOUR").AsInteger();
    l.Compte = q->FieldByName("CPT_CODE").AsString();
    l.CodeTVA = q->FieldByName("TVA_CODE").AsString();
    l.DebPiv = MontantChamp(q->FieldByName("LE_DEB_PIV"));
    l.CrePiv = MontantChamp(q->FieldByName("LE_CRE_PIV"));
    if (const TField* f = q->FindField("LE_DEB_ORG")) l.DebOrg = MontantChamp(*f);
    if (const TField* f = q->FindField("LE_CRE_ORG")) l.CreOrg = MontantChamp(*f);
    // A journal without nature reads as 0, the value AnalyserLigne takes for an opening journal,
    // so its lines count neither as pre-tax nor as VAT amounts.
    l.JnlNature = q->FieldByName("JNL_NATURE").IsNull() ? 0 : q->FieldByName("JNL_NATURE").AsInteger();
    const TField& dateTVA = q->FieldByName("LE_DATE_TVA");
    // 0 stands for "no VAT date"; AnalyserLigne then falls back on the date of the line.
    l.DateTVA = dateTVA.IsNull() ? 0 : std::floor(dateTVA.AsDateTime());
    l.Journal = q->FieldByName("JNL_CODE").AsString();
    if (const TField* f = q->FindField("LE_LIB")) l.Libelle = f->AsString();
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// Runs the work inside the wait window, with its title.
template <typename F>
void DansAttente(TAttente& Attente, F&& Travail) {
  // The handler holds the caller's work by reference, so it is valid only during this call; it is
  // cleared after Executer so that the window keeps no link to a work that has ended.
  Attente.SurTraitement = [&](TAttente*) { Travail(); };
  Attente.Executer();
  Attente.SurTraitement = nullptr;
}

std::string ChampTexte(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
std::string ChampReel(Currency Valeur) { return KELValSQL::Monnaie(Valeur); }
std::string ChampReel(double Valeur) { return KELValSQL::Double(Valeur); }
std::string ChampBooleen(bool Valeur) { return Valeur ? "TRUE" : "FALSE"; }

}  // namespace

TGenererTVATheorique::TDonnees::TDonnees() {
  AttenteAnalyse.SetTitre("Analyse du grand livre...");
  AttenteEcart.SetTitre("Contrôle des écarts...");
  AttenteANouveaux.SetTitre("Contrôle des écritures d'à nouveau...");
  AttenteTresorerie.SetTitre("Contrôle des écritures de trésorerie...");
  AttenteEncaissements.SetTitre("Contrôle de la TVA sur encaissement...");
  AttenteDouteux.SetTitre("Contrôle de la TVA sur les règlements douteux...");
  AttenteInitialisation.SetTitre("Initialisation du contrôle...");
  AttenteRecupANouveaux.SetTitre("Récupération des à nouveaux...");
  AttenteRecupEcritures.SetTitre("Récupération des écritures...");
  Progression.SetTitre("Analyse du grand-livre...");
}

// ---- The object ------------------------------------------------------------------------------------------------

TGenererTVATheorique::TGenererTVATheorique() : D(std::make_unique<TDonnees>()) {
  // Made with the object and not by each run: EcrireTables only empties or extends this table, so
  // it has to exist before the first write.
  RecreerTable("TMP_ERREURS_CONTROLE",
               "ECT_CODE COUNTER, CODE_ERREUR INTEGER, TVA_CODE CHAR(16), CPT_CODE CHAR(13), MESSAGE CHAR(255)",
               {"CREATE INDEX PrimaryKey ON TMP_ERREURS_CONTROLE (ECT_CODE) WITH PRIMARY",
                "CREATE INDEX INDEX_CODE_COMPTE ON TMP_ERREURS_CONTROLE (CODE_ERREUR, CPT_CODE)"});
  DataModuleBDDCommun().RafraichirDBTemp();
  // The order matters to the lookups. Within a code the undated row must come first, as Jet sorts
  // nulls ahead of dates, and the dated rows must follow from the earliest end to the latest.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT TVA_CODE, TVA_DATE_VALIDITE, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE, TVA_TAUX FROM TVA ORDER BY "
                     "TVA_CODE, TVA_DATE_VALIDITE");
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneCodeTVATheorique l;
    l.Code = q->Fields()[0]->AsString();
    // 0 means that the row has no end of validity, which makes it the current setting of the code.
    l.Fin = q->Fields()[1]->IsNull() ? 0 : std::floor(q->Fields()[1]->AsDateTime());
    l.Deductible = q->Fields()[2]->AsString();
    l.Collectee = q->Fields()[3]->AsString();
    l.Taux = q->Fields()[4]->IsNull() ? 0 : q->Fields()[4]->AsFloat();
    D->CodesTVA.push_back(std::move(l));
  }
}

// Defined here, where TDonnees is a complete type, as unique_ptr requires in order to delete it.
TGenererTVATheorique::~TGenererTVATheorique() = default;

bool TGenererTVATheorique::ComptesTVA() const { return D->ComptesTVA; }
// The setters only store a value: results already computed stay as they are until the next
// analysis.
void TGenererTVATheorique::SetComptesTVA(bool Valeur) { D->ComptesTVA = Valeur; }
bool TGenererTVATheorique::ControlerEcart() const { return D->ControlerEcart; }
void TGenererTVATheorique::SetControlerEcart(bool Valeur) { D->ControlerEcart = Valeur; }
void TGenererTVATheorique::SetForcerRac6SansTVA(bool Valeur) { D->ForcerRac6SansTVA = Valeur; }
TColDed TGenererTVATheorique::ColDed() const { return D->ColDed; }
void TGenererTVATheorique::SetColDed(TColDed Valeur) { D->ColDed = Valeur; }
const std::string& TGenererTVATheorique::NomTableHT() const { return D->NomTableHT; }
// Only a full run creates the result tables, so after a change of name Executer must run before
// ControlerEcriture writes to the new table.
void TGenererTVATheorique::SetNomTableHT(const std::string& Valeur) { D->NomTableHT = Valeur; }
const std::string& TGenererTVATheorique::NomTableTVA() const { return D->NomTableTVA; }
void TGenererTVATheorique::SetNomTableTVA(const std::string& Valeur) { D->NomTableTVA = Valeur; }
const std::string& TGenererTVATheorique::NomTableCLIENT() const { return D->NomTableCLIENT; }
void TGenererTVATheorique::SetNomTableCLIENT(const std::string& Valeur) { D->NomTableCLIENT = Valeur; }
TDateTime TGenererTVATheorique::DateLimite() const { return D->DateLimite; }
void TGenererTVATheorique::SetDateLimite(TDateTime Valeur) { D->DateLimite = Valeur; }

void TGenererTVATheorique::Executer() {
  DansAttente(D->AttenteAnalyse, [this] { D->Analyser(); });
  // Set after the analysis, which itself resets the flag to false, so a run that ends in an
  // exception does not count as done.
  D->Executee = true;
}

// Removes the results of one entry from the three maps, analyses its lines again and replaces its
// rows in the tables. The settlement entries, account roots, entry filter and cached accounts are
// those of the last run. Errors already recorded stay in the list, even if the entry no longer
// causes them.
void TGenererTVATheorique::ControlerEcriture(int32_t EcrCode) {
  TDonnees& d = *D;
  std::erase_if(d.HT, [&](const auto& p) { return p.first.Ecriture == EcrCode; });
  std::erase_if(d.TVA, [&](const auto& p) { return p.first.Ecriture == EcrCode; });
  d.SupprimerLignesClient(EcrCode);
  // FiltreEcritures is either empty or ends with "AND ", so a condition must always follow it.
  std::string requete = std::string("SELECT ") + ColonnesLignes + JointureLignes + " WHERE " + d.FiltreEcritures +
                        Format("ECRITURE.ECR_CODE = %d", EcrCode);
  // Without a limit date the entry is read whatever its date.
  if (d.DateLimite != 0)
    requete += " AND DATESERIAL(ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR) BETWEEN " +
               JetDate(DebutExerciceDeDate(d.DateLimite)) + " AND " + JetDate(d.DateLimite);
  const std::vector<TLigneAnalyse> lignes = LireLignes(requete + " ORDER BY LIGNE_ECRITURE.LE_ORDRE");
  d.Progression.SetValeurMax(static_cast<int>(lignes.size()));
  DansAttente(d.Progression, [&] {
    for (size_t i = 0; i < lignes.size(); ++i) {
      d.Progression.SetPosition(static_cast<int>(i + 1));
      d.AnalyserLigne(lignes[i]);
    }
  });
  // The gap test needs the complete sums of the entry, so it follows the last line and precedes
  // the writing of the ERREUR column.
  if (d.ControlerEcart) d.ControlerEcarts(EcrCode);
  d.EcrireTables(EcrCode);
}

// Takes the errors whose code is neither ErreurANouveau nor ErreurCompteReference;
// ObtenirListeErreursSoldeClient returns exactly the others, so a message appears in one list
// only.
std::vector<std::string> TGenererTVATheorique::ObtenirListeErreursTVA() const {
  std::vector<std::string> liste;
  for (const auto& [cle, erreur] : D->Erreurs)
    if (cle.first != ErreurANouveau && cle.first != ErreurCompteReference) liste.push_back(erreur.Message);
  return liste;
}

std::vector<std::string> TGenererTVATheorique::ObtenirListeErreursSoldeClient() const {
  std::vector<std::string> liste;
  for (const auto& [cle, erreur] : D->Erreurs)
    if (cle.first == ErreurANouveau || cle.first == ErreurCompteReference) liste.push_back(erreur.Message);
  return liste;
}

// ---- The analysis --------------------------------------------------------------------------------------------------

void TGenererTVATheorique::TDonnees::Analyser() {
  // 1, 2. Settlement roots and root lists of the transfer settings.
  RacineCptAPayer = SupprimerZerosTerminaux(LireValeurDossierCompte("PARAM_TVA", "TP_CPT_A_PAYER"));
  // AnalyserLigne trims the account of a line with the same function, so these settings compare by
  // plain equality whatever the number of padding zeros.
  RacineCptAReporter = SupprimerZerosTerminaux(LireValeurDossierCompte("PARAM_TVA", "TP_CPT_A_REPORTER"));
  RacineCptDemandeRemb = SupprimerZerosTerminaux(LireValeurDossierCompte("PARAM_TVA", "TP_CPT_DEMANDE_REMB"));
  TDataModuleBDDGuideRev& revision = DataModuleBDDGuideRev();
  // AnalyserLigne tries these two lists before the general rule, as they set the VAT side of their
  // accounts directly.
  ListeRacinesInv6 = RacinesEscomptesCreancesClasse6("", revision.TableD_PARAM_TVA(), revision.TableC_PARAM_TVA());
  ListeRacinesEscomptesRRRObtenus = RacinesEscomptesRRRObtenus();

  // 5. A run starts from empty results.
  HT.clear();
  TVA.clear();
  Client.clear();
  LignesClientParEcriture.clear();
  Erreurs.clear();
  // Emptying the account cache makes the run see changes made to the chart since the last one.
  Comptes.clear();
  Balances.clear();
  Executee = false;

  // 6. The customer analysis's tables of the run.
  DansAttente(AttenteInitialisation, [this] { ChargerTablesMemoire(); });

  // 7, 8. Entry filter and settlement entries. An entry without reference is no return transfer.
  FiltreEcritures = ControlerEcart ? "((ECRITURE.ECR_REF IS NULL) OR (ECRITURE.ECR_REF LIKE \"ORI_RTVA_TTC*\") OR (NOT "
                                     "(ECRITURE.ECR_REF LIKE \"RTVA*\"))) AND "
                                   : "";
  std::vector<int32_t> reglements;
  ChargerEcrituresReglementTVA(reglements, RacineCptAPayer, RacineCptAReporter, RacineCptDemandeRemb);
  // A set, because AnalyserLigne looks up the entry of every line; codes returned twice merge.
  EcrituresReglement = std::set<int32_t>(reglements.begin(), reglements.end());

  // 9. Period.
  TDateTime debut = 0, fin = 0;
  // With a limit date, the period goes from the start of the financial year containing it up to
  // that day, time of day removed.
  if (DateLimite != 0) {
    debut = DebutExerciceDeDate(DateLimite);
    fin = std::floor(DateLimite);
  } else {
    debut = DebutExerciceDeDate(DebutExercice());
    fin = FinExerciceNPlus(1);
  }

  // 10. One query per month, the last month included however early in it the period ends.
  int a = 0, m = 0, j = 0;
  DecodeDate(debut, a, m, j);
  // Steps from the first of the month and not from the start date. For a period from 15 April to
  // 10 June, steps from the 15th would reach 15 June, past the end, and lose June; steps from the
  // 1st give 1 April, 1 May and 1 June.
  for (TDateTime mois = EncodeDate(a, m, 1); mois <= fin; mois = IncMonth(mois, 1)) {
    DecodeDate(mois, a, m, j);
    const TDateTime finMois = EncodeDate(a, m, DaysInAMonth(a, m));
    // Clips the month to the period: in that example the first query covers 15 to 30 April and the
    // last one 1 to 10 June. The day is stored on the line and the month and year on the entry,
    // hence DATESERIAL.
    const std::string condition = "DATESERIAL(ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR) BETWEEN " +
                                  JetDate(std::max(debut, mois)) + " AND " + JetDate(std::min(fin, finMois));
    // Only the account prefixes that the line step can use are read. An account family added to
    // AnalyserLigne must be added here too, or a full run will not see it while ControlerEcriture,
    // which has no such filter, will.
    const std::vector<TLigneAnalyse> lignes = LireLignes(
        std::string("SELECT ") + ColonnesLignes + JointureLignes + " WHERE " + FiltreEcritures + condition +
        " AND (LIGNE_ECRITURE.CPT_CODE LIKE \"6*\" OR LIGNE_ECRITURE.CPT_CODE LIKE \"7*\" OR LIGNE_ECRITURE.CPT_CODE LIKE "
        "\"20*\" OR LIGNE_ECRITURE.CPT_CODE LIKE \"21*\" OR LIGNE_ECRITURE.CPT_CODE LIKE \"23*\" OR "
        "LIGNE_ECRITURE.CPT_CODE LIKE \"24*\" OR LIGNE_ECRITURE.CPT_CODE LIKE \"4456*\" OR LIGNE_ECRITURE.CPT_CODE LIKE "
        "\"4457*\" OR LIGNE_ECRITURE.CPT_CODE LIKE \"4452*\" OR LIGNE_ECRITURE.CPT_CODE LIKE \"C*\") ORDER BY "
        "ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_ORDRE");
    AttenteRecupEcritures.SetTexte(Format("Récupération des écritures de %.2d/%d...", m, a));
    // Receives the same date condition as the lines just read, and runs before the line step
    // passes the customer lines to TraiterLigneClient.
    ChargerEcrituresMois(condition, lignes);
    Progression.SetTexte(Format("Analyse des écritures de %.2d/%d...", m, a));
    Progression.SetValeurMax(static_cast<int>(lignes.size()));
    DansAttente(Progression, [&] {
      for (size_t i = 0; i < lignes.size(); ++i) {
        Progression.SetPosition(static_cast<int>(i + 1));
        AnalyserLigne(lignes[i]);
      }
    });
  }

  // 11. The steps of the customer analysis.
  DansAttente(AttenteANouveaux, [this] { EtapeANouveaux(); });
  // The customer steps run once, after the lines of the last month, and before EcrireTables writes
  // the Client map.
  DansAttente(AttenteDouteux, [this] { EtapeDouteux(); });
  DansAttente(AttenteEncaissements, [this] { EtapeEncaissements(); });
  DansAttente(AttenteTresorerie, [this] { EtapeTresorerie(); });
  if (ControlerEcart) DansAttente(AttenteEcart, [this] { ControlerEcarts(std::nullopt); });
  EcrireTables(std::nullopt);
}

// One read of the chart per account and run.
const TCompteAnalyse& TGenererTVATheorique::TDonnees::Compte(const std::string& Code) {
  // An account missing from the chart is cached as well, with Existe false, so it costs one query
  // per run and not one per line.
  const auto trouve = Comptes.find(Code);
  if (trouve != Comptes.end()) return trouve->second;
  TCompteAnalyse c;
  const TEnregistrementLu lu = KELBdd::LireEnregistrement(
      "DB_D_COMPTA", "SELECT TVA_CODE, CPT_TYPE_TVA, CPT_INTRA_COMM, CPT_COMPTE_REF FROM COMPTE WHERE CPT_CODE = " +
                         LitteralTVA(Code));
  c.Existe = lu.Trouve;
  if (lu.Trouve) {
    c.CodeTVA = Trim(TexteVariant(lu.Valeur("TVA_CODE")));
    c.TypeTVA = TexteVariant(lu.Valeur("CPT_TYPE_TVA"));
    c.IntraCommunautaire = BooleenVariant(lu.Valeur("CPT_INTRA_COMM"));
    c.CompteReference = Trim(TexteVariant(lu.Valeur("CPT_COMPTE_REF")));
  }
  return Comptes.emplace(Code, c).first->second;
}

std::optional<double> TGenererTVATheorique::TDonnees::TauxCode(const std::string& Code, TDateTime Date) const {
  const TLigneCodeTVATheorique* premiere = nullptr;
  for (const TLigneCodeTVATheorique& l : CodesTVA) {
    if (l.Code != Code) continue;
    if (premiere == nullptr) premiere = &l;
    if (l.Fin != 0 && l.Fin >= std::floor(Date)) return l.Taux;
  }
  // Looks at the first row only, which is enough because the undated row sorts first within its
  // code.
  if (premiere != nullptr && premiere->Fin == 0) return premiere->Taux;
  return std::nullopt;
}

// Finds the VAT code an account belongs to, as its deductible or its collected account. An undated
// row must name the account, otherwise the result is empty even if a dated row matches. When it
// does, a dated row still valid on the date takes precedence over it, and may carry another code.
std::string TGenererTVATheorique::TDonnees::CodeCompteTVA(const std::string& Compte, TDateTime Date) const {
  const TLigneCodeTVATheorique* sansDate = nullptr;
  for (const TLigneCodeTVATheorique& l : CodesTVA)
    if (l.Fin == 0 && (l.Deductible == Compte || l.Collectee == Compte)) {
      sansDate = &l;
      break;
    }
  if (sansDate == nullptr) return std::string();
  // Rows are scanned in code order, so if several codes have a valid dated row for the account,
  // the first code wins.
  for (const TLigneCodeTVATheorique& l : CodesTVA)
    if ((l.Deductible == Compte || l.Collectee == Compte) && l.Fin != 0 && l.Fin >= std::floor(Date)) return l.Code;
  return sansDate->Code;
}

void TGenererTVATheorique::TDonnees::AjouterErreur(int32_t Code, const std::string& Compte, const std::string& CodeTVA,
                                                   const std::string& Message) {
  // try_emplace keeps the first message for an error code and account: a hundred lines on the same
  // faulty account give one error, and its Ecrite mark is not reset.
  Erreurs.try_emplace({Code, Compte}, TErreurControle{CodeTVA, Message, false});
}

// Sorts one ledger line into VAT account, customer account or pre-tax account, and adds it to the
// matching map. The tests run in that order and a line ends in one branch at most. It adds to what
// is there, so analysing an entry again requires its old rows to be erased first.
void TGenererTVATheorique::TDonnees::AnalyserLigne(const TLigneAnalyse& L) {
  const TDateTime date = EncodeDate(L.Annee, L.Mois, L.Jour);
  const bool reglement = EcrituresReglement.count(L.EcrCode) != 0;
  const bool declaration = L.Reference.rfind("ORI_RTVA_DECL_", 0) == 0;

  // A. VAT accounts.
  if (EstCompteTVA(L.Compte) && L.JnlNature != 0) {
    // Returns even when VAT accounts are not wanted, so that such a line does not go on to the
    // pre-tax branch.
    if (!ComptesTVA) return;
    const std::string code = CodeCompteTVA(L.Compte, date);
    const int32_t sens = SensCompteTVA(L.Compte);
    // In a settlement entry, the transfer that empties the VAT accounts must not cancel the VAT
    // booked during the month. Lines on the three settlement accounts are dropped, as are debits
    // of collected VAT, credits of deductible VAT and the whole of an entry with the declaration
    // prefix.
    if (reglement) {
      const std::string sansZeros = SupprimerZerosTerminaux(L.Compte);
      if (sansZeros == RacineCptAPayer || sansZeros == RacineCptAReporter || sansZeros == RacineCptDemandeRemb ||
          declaration || (sens == 1 && L.DebPiv != Currency()) || (sens == 2 && L.CrePiv != Currency()))
        return;
    }
    // Tested after the settlement rule, so lines dropped there raise no error for a missing code.
    if (code.empty()) {
      AjouterErreur(TGenererTVATheorique::ErreurCompteSansCode, L.Compte, "",
                    Format("Aucun code TVA n'a été défini pour le compte \"%s\"", L.Compte));
      return;
    }
    auto [ligne, nouvelle] = TVA.try_emplace({code, L.Compte, L.EcrCode});
    if (nouvelle) ligne->second.ColDed = sens == 1 ? 'C' : 'D';
    const Currency montant = L.DebPiv - L.CrePiv;
    // Makes the normal side positive: a credit of 200 on a collected account gives -(0 - 200) =
    // 200, a debit of 200 on a deductible one gives 200. A reversal comes out negative and reduces
    // the row.
    ligne->second.Mt += sens == 1 ? -montant : montant;
    return;
  }
  // B. Customer accounts, in any journal.
  if (!L.Compte.empty() && L.Compte[0] == 'C') {
    TraiterLigneClient(L);
    return;
  }
  // C. The other lines, outside the opening journals.
  if (L.JnlNature == 0) return;
  // The VAT date of the line decides which rate applies, ahead of its accounting date.
  const TDateTime dateTVA = L.DateTVA != 0 ? L.DateTVA : date;
  int32_t sens = 0;
  // Side 1 is collected, side 2 deductible. The lists come first because their accounts take a
  // fixed side; SensCompteHT decides for the rest, and 0 means that the line does not concern VAT.
  if (DansListeCodes(L.Compte, ListeRacinesInv6)) sens = 1;
  else if (DansListeCodes(L.Compte, ListeRacinesEscomptesRRRObtenus)) sens = 2;
  else sens = SensCompteHT(L.Compte, true);
  if (reglement && ((sens == 1 && L.DebPiv != Currency()) || (sens == 2 && L.CrePiv != Currency()) || declaration)) return;
  if (sens == 0) return;
  // Compares the enumerator with the side as a number, so the values of TColDed must stay aligned
  // with 1 and 2.
  if (ColDed != TColDed::cdCollecteeEtDeductible && static_cast<int32_t>(ColDed) != sens) return;
  const TCompteAnalyse& compte = Compte(L.Compte);
  if (!compte.Existe) {
    AjouterErreur(TGenererTVATheorique::ErreurCompteAbsent, L.Compte, "", Format("Compte \"%s\" non trouvé !", L.Compte));
    return;
  }
  // The code entered on the line prevails over the default code of the account.
  std::string code = Trim(L.CodeTVA);
  if (code.empty()) code = compte.CodeTVA;
  // With this option, an expense on an account subject to VAT but without code is reported and
  // still kept, under CodeAbsent, instead of being reported and dropped as below.
  if (ForcerRac6SansTVA && code.empty() && L.Compte[0] == '6' && EstCompteSoumisTVA(L.Compte)) {
    AjouterErreur(TGenererTVATheorique::ErreurCompteSansCode, L.Compte, "",
                  Format("Aucun code TVA n'a été défini pour le compte \"%s\"", L.Compte));
    code = CodeAbsent;
  }
  if (code.empty()) {
    AjouterErreur(TGenererTVATheorique::ErreurCompteSansCode, L.Compte, "",
                  Format("Aucun code TVA n'a été défini pour le compte \"%s\"", L.Compte));
    return;
  }
  // An explicit choice of no VAT code: the line is left out without an error.
  if (code == "NON_AFFECTE") return;
  const bool absent = code == CodeAbsent;
  // CodeAbsent gets a rate of 0 without a lookup, so its lines show their pre-tax amount with no
  // theoretical VAT.
  const std::optional<double> taux = absent ? std::optional<double>(0.0) : TauxCode(code, dateTVA);
  if (!taux) {
    KELLog::Signaler(Format("Code TVA non trouvé : %s/%s/%d", code, L.Compte, L.EcrCode));
    AjouterErreur(TGenererTVATheorique::ErreurCodeNonTrouve, L.Compte, code,
                  Format("Paramétrage du code TVA \"%s\" non trouvé pour l'écriture en date du %s !", code, DateToStr(dateTVA)));
    return;
  }
  auto [ligne, nouvelle] = HT.try_emplace({code, L.Compte, L.EcrCode});
  TLigneHT& ht = ligne->second;
  // The rate, side and journal nature come from the first line of the row. Later lines with the
  // same code, account and entry only add their amounts.
  if (nouvelle) {
    ht.Taux = *taux;
    // The intra-community mark replaces the collected or deductible letter, whichever side the
    // line is on.
    ht.ColDed = compte.IntraCommunautaire ? '*' : sens == 1 ? 'C' : 'D';
    ht.Erreur = absent ? 'Z' : 'N';
    ht.JnlNature = L.JnlNature;
    ht.Exclure = L.JnlNature == 5 && L.Compte.rfind("654", 0) != 0;
  }
  Currency montant = L.DebPiv - L.CrePiv;
  if (sens == 1) montant = -montant;
  ht.Mt += montant;
  // Rounded line by line with the rate of that line, then summed. If rounding is to the cent, two
  // lines of 10.03 at 20 % give 2.01 + 2.01 = 4.02, where a single rounding of 20.06 would give
  // 4.01.
  ht.TVATheorique += KELFormater::ArrondiMonnetaire(*taux / 100 * montant.EnDouble());
}

// Compares per entry and VAT code, not per account, since one VAT line often covers several
// pre-tax accounts: theoretical amounts of 20 and 10 against 30 booked show no gap, while 25
// booked leaves 5 to hold against the tolerance.
void TGenererTVATheorique::TDonnees::ControlerEcarts(std::optional<int32_t> Ecriture) {
  std::map<std::pair<int32_t, std::string>, Currency> comptabilisee, theorique;
  for (const auto& [cle, ligne] : TVA)
    if (!Ecriture || cle.Ecriture == *Ecriture) comptabilisee[{cle.Ecriture, cle.Code}] += ligne.Mt;
  for (const auto& [cle, ligne] : HT)
    if (!Ecriture || cle.Ecriture == *Ecriture) theorique[{cle.Ecriture, cle.Code}] += ligne.TVATheorique;
  const Currency tolerance = EcartTVA();
  // Starts from the theoretical side: a missing booked amount counts as zero, but VAT booked
  // without a pre-tax line under the same code marks nothing.
  for (const auto& [cle, montant] : theorique) {
    const auto booke = comptabilisee.find(cle);
    const Currency tva = booke == comptabilisee.end() ? Currency() : booke->second;
    if (!EcartHorsTolerance(montant, tva, tolerance)) continue;
    // The gap belongs to the entry and code as a whole, so each of its pre-tax rows gets 'L', in
    // place of the earlier mark.
    for (auto& [c, ligne] : HT)
      if (c.Ecriture == cle.first && c.Code == cle.second) ligne.Erreur = 'L';
  }
}

// The results as tables of the temporary database: every table anew after a run, or the rows of one entry
// replaced; in one write block.
void TGenererTVATheorique::TDonnees::EcrireTables(std::optional<int32_t> Ecriture) {
  const bool tout = !Ecriture.has_value();
  if (tout) {
    RecreerTable(NomTableHT,
                 "TVA_CODE CHAR(16), CPT_CODE CHAR(13), ECR_CODE INTEGER, COL_DED CHAR(1), MT DOUBLE, TAUX DOUBLE, "
                 "TVA_THEORIQUE DOUBLE, ERREUR CHAR(1), JNL_NATURE INTEGER, EXCLURE BIT",
                 {"CREATE INDEX PrimaryKey ON " + NomTableHT + " (TVA_CODE, CPT_CODE, ECR_CODE) WITH PRIMARY",
                  "CREATE INDEX CPT_CODE ON " + NomTableHT + " (CPT_CODE)"});
    RecreerTable(NomTableCLIENT,
                 "TVA_CODE CHAR(16), CPT_CODE CHAR(13), ECR_CODE INTEGER, ENCAISS DOUBLE DEFAULT 0, DEBIT DOUBLE DEFAULT 0, "
                 "SOLDE_IGNORE DOUBLE DEFAULT 0, ANOUVEAU BIT, TRESORERIE BIT, LE_LET CHAR(5) DEFAULT \"\", TVA_TAUX DOUBLE "
                 "DEFAULT 0",
                 {"CREATE INDEX PrimaryKey ON " + NomTableCLIENT + " (TVA_CODE, CPT_CODE, ECR_CODE) WITH PRIMARY",
                  "CREATE INDEX ECR_CODE ON " + NomTableCLIENT + " (ECR_CODE)"});
    // The VAT table exists only if the option is on; the delete and insert statements below follow
    // the same condition.
    if (ComptesTVA)
      RecreerTable(NomTableTVA, "TVA_CODE CHAR(16), CPT_CODE CHAR(13), ECR_CODE INTEGER, COL_DED CHAR(1), MT DOUBLE",
                   {"CREATE INDEX PrimaryKey ON " + NomTableTVA + " (TVA_CODE, CPT_CODE, ECR_CODE) WITH PRIMARY"});
    DataModuleBDDCommun().RafraichirDBTemp();
  }
  TKELDataBase& base = DataModuleBDDCommun().DatabaseTEMP();
  // Opened after the tables are created, so a failure undoes the deletes and inserts but not the
  // new tables.
  base.DebutBlocTransactionnel(false);
  try {
    if (tout) {
      KELBdd::ExecuterSQL(BaseTemp(), "DELETE FROM TMP_ERREURS_CONTROLE");
    } else {
      // The old rows go first, because the primary key on code, account and entry would refuse the
      // new ones.
      for (const std::string& table : {NomTableHT, NomTableCLIENT})
        KELBdd::ExecuterSQL(BaseTemp(), Format("DELETE FROM %s WHERE ECR_CODE = %d", table, *Ecriture));
      if (ComptesTVA) KELBdd::ExecuterSQL(BaseTemp(), Format("DELETE FROM %s WHERE ECR_CODE = %d", NomTableTVA, *Ecriture));
    }
    const auto retenue = [&](const TCleTVATheorique& c) { return tout || c.Ecriture == *Ecriture; };
    for (const auto& [c, l] : HT) {
      if (!retenue(c)) continue;
      KELBdd::ExecuterSQL(BaseTemp(), Format("INSERT INTO %s (TVA_CODE, CPT_CODE, ECR_CODE, COL_DED, MT, TAUX, TVA_THEORIQUE, "
                                            "ERREUR, JNL_NATURE, EXCLURE) VALUES (%s, %s, %d, %s, %s, %s, %s, %s, %d, %s)",
                                            NomTableHT, ChampTexte(c.Code), ChampTexte(c.Compte), c.Ecriture,
                                            ChampTexte(std::string(1, l.ColDed)), ChampReel(l.Mt), ChampReel(l.Taux),
                                            ChampReel(l.TVATheorique), ChampTexte(std::string(1, l.Erreur)), l.JnlNature,
                                            ChampBooleen(l.Exclure)));
    }
    if (ComptesTVA)
      for (const auto& [c, l] : TVA) {
        if (!retenue(c)) continue;
        KELBdd::ExecuterSQL(BaseTemp(), Format("INSERT INTO %s (TVA_CODE, CPT_CODE, ECR_CODE, COL_DED, MT) VALUES (%s, %s, %d, "
                                              "%s, %s)",
                                              NomTableTVA, ChampTexte(c.Code), ChampTexte(c.Compte), c.Ecriture,
                                              ChampTexte(std::string(1, l.ColDed)), ChampReel(l.Mt)));
      }
    for (const auto& [c, l] : Client) {
      if (!retenue(c)) continue;
      KELBdd::ExecuterSQL(BaseTemp(), Format("INSERT INTO %s (TVA_CODE, CPT_CODE, ECR_CODE, ENCAISS, DEBIT, SOLDE_IGNORE, "
                                            "ANOUVEAU, TRESORERIE, LE_LET, TVA_TAUX) VALUES (%s, %s, %d, %s, %s, %s, %s, %s, "
                                            "%s, %s)",
                                            NomTableCLIENT, ChampTexte(c.Code), ChampTexte(c.Compte), c.Ecriture,
                                            ChampReel(l.Encaiss), ChampReel(l.Debit), ChampReel(l.SoldeIgnore),
                                            ChampBooleen(l.ANouveau), ChampBooleen(l.Tresorerie), ChampTexte(l.Lettrage),
                                            ChampReel(l.Taux)));
    }
    for (auto& [cle, erreur] : Erreurs) {
      // A single-entry write does not empty the error table, so only errors not yet written are
      // added; a full write has emptied it and inserts them all.
      if (erreur.Ecrite && !tout) continue;
      // The message is cut to the 255 characters of the MESSAGE column.
      KELBdd::ExecuterSQL(BaseTemp(), Format("INSERT INTO TMP_ERREURS_CONTROLE (CODE_ERREUR, TVA_CODE, CPT_CODE, MESSAGE) "
                                            "VALUES (%d, %s, %s, %s)",
                                            cle.first, ChampTexte(erreur.CodeTVA), ChampTexte(cle.second),
                                            ChampTexte(erreur.Message.substr(0, 255))));
      erreur.Ecrite = true;
    }
  } catch (...) {
    // Cancels the block before passing the exception on, so that it does not stay open on the
    // shared temporary database.
    base.AnnulerBlocTransactionnel();
    throw;
  }
  base.FinBlocTransactionnel();
}

}  // namespace kel
