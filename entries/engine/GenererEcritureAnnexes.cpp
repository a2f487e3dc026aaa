// The side records of an entry in the direct generator: VAT splits for VAT on receipts or payments, links,
// notes, document links and stamps are queued as ready statements and written when the caller calls the
// matching Valider... operation; lettering and the e-invoicing status are applied at once. Also the analytic
// flag of the accounts that received splits, the reset of the revision marks of the entry's accounts, and
// the copy of a loaded entry back into the web dossier.
//
// Every value reaches SQL as a literal of its type (the Jet literals for the dossier, escaped texts for the
// web copy). Queued statements run in the order they were queued; a failing one raises and those before it
// stay run. A queue is emptied once all its statements ran, so that a generator reused for many entries does
// not run the statements of the earlier ones again.
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "accounting/Lettrage.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/StatutsPA.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/LignesEcriture.h"
#include "entries/engine/ListesLigne.h"
#include "entries/engine/OutilsEcritureInternes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

using outils_ecriture::AliasDossier;

using outils_ecriture::Jet;

// A date literal of the dossier, NULL for the empty date.
std::string DateSQLOuNull(TDateTime Date) { return Date == 0 ? std::string("NULL") : Jet().LaDate(Date); }

}  // namespace

// An entry not yet validated has no validation date: its parts are 0.
std::string TGenererEcriture::DatePartiesSQL(uint16_t Annee, uint16_t Mois, uint16_t Jour) {
  // One missing part is enough: 2024, 3, 0 gives NULL, so EncodeDate is not called with a part
  // equal to 0.
  if (Annee == 0 || Mois == 0 || Jour == 0) return "NULL";
  return Jet().LaDate(EncodeDate(Annee, Mois, Jour));
}

// ---- Queues ----------------------------------------------------------------------------------------------------

void TGenererEcriture::MettreEnFileMiseAJour(std::vector<std::string>& File, const std::string& Table,
                                             const std::string& Colonne, const std::string& Cle,
                                             const std::string& Valeur, int32_t Code, bool PourCopieWeb) {
  // The statement is built in full here, so the queue holds plain SQL and a value changed by the
  // caller afterwards has no effect on it.
  File.push_back(RequeteMiseAJour(Table, Colonne, Cle, Valeur, std::to_string(Code), PourCopieWeb));
}

// The key value goes into the text unquoted, so it must be a numeric literal: code 12 on ECR_CODE
// gives WHERE (ECR_CODE = 12). Table and column names are inserted as they are and come from
// constants in the Ajouter... methods.
std::string TGenererEcriture::RequeteMiseAJour(const std::string& Table, const std::string& Colonne,
                                               const std::string& Cle, const std::string& Valeur,
                                               const std::string& ValeurCle, bool PourCopieWeb) {
  // The literal must follow the quoting of the database that will run the statement. PourCopieWeb
  // therefore has to agree with the SurCopieWeb flag given to ExecuterFile for the same queue.
  const std::string literal = PourCopieWeb ? TexteWeb(Valeur) : Jet().Texte(Valeur);
  return Format("UPDATE %s SET %s = %s WHERE (%s = %s)", Table, Colonne, literal, Cle, ValeurCle);
}

void TGenererEcriture::ExecuterFile(std::vector<std::string>& File, bool SurCopieWeb) {
  for (const std::string& requete : File) {
    if (SurCopieWeb)
      ExecuterSurCopieWeb(requete);
    else
      KELBdd::ExecuterSQL(AliasDossier, requete);
  }
  // Reached only when no statement raised. After a failure the queue still holds all its
  // statements, the ones already run included.
  File.clear();
}

// ---- VAT splits -------------------------------------------------------------------------------------------------

void TGenererEcriture::AjouterRepartTVA(int32_t NumLgn, TTypeTVAEncaissDecaiss TypeTVA, const std::string& Operation,
                                        const std::string& CodeTVA, Currency Montant, TDateTime DateTaux,
                                        const std::string& OperationIC) {
  // The line's code is written into the statement at once, so the line must already have its final
  // LE_CODE when the split is added.
  const int32_t leCode = LLignes(NumLgn).LE_CODE;
  if (TypeTVA == TTypeTVAEncaissDecaiss::tedEncaissement)
    ListeRepartTVA.push_back(Format(
        "INSERT INTO LIGNE_TVA_ENCAISSEMENT (LTE_OP, TVA_CODE, LTE_MT, LE_CODE, LTE_DATE_TAUX) VALUES (%s, %s, %s, "
        "%d, %s)",
        Jet().Texte(Operation), Jet().Texte(CodeTVA), KELValSQL::Monnaie(Montant), leCode, DateSQLOuNull(DateTaux)));
  else
    ListeRepartTVA.push_back(Format(
        "INSERT INTO LIGNE_TVA_DECAISSEMENT (LTD_OP, TVA_CODE, LTD_MT, LE_CODE, LTD_DATE_TAUX, LTD_OP_IC) VALUES "
        "(%s, %s, %s, %d, %s, %s)",
        Jet().Texte(Operation), Jet().Texte(CodeTVA), KELValSQL::Monnaie(Montant), leCode, DateSQLOuNull(DateTaux),
        Jet().Texte(OperationIC)));
}

// The type decides only which table is cleared, while each queued INSERT names its own table. The
// DELETE comes first so that the new splits replace the stored ones instead of adding to them.
void TGenererEcriture::ValiderRepartTVA(int32_t LeCode, TTypeTVAEncaissDecaiss TypeTVA) {
  if (!ListeRepartTVA.empty() && LeCode != -1)
    KELBdd::ExecuterSQL(AliasDossier, Format(TypeTVA == TTypeTVAEncaissDecaiss::tedEncaissement
                                                 ? "DELETE FROM LIGNE_TVA_ENCAISSEMENT WHERE (LE_CODE = %d)"
                                                 : "DELETE FROM LIGNE_TVA_DECAISSEMENT WHERE (LE_CODE = %d)",
                                             LeCode));
  ExecuterFile(ListeRepartTVA, false);
}

// ---- Links, notes, document links ---------------------------------------------------------------------------

void TGenererEcriture::AjouterUrlEcriture(const std::string& CodeURL, int32_t Code, bool SynchroIVolte) {
  // The two databases number their entries separately. The dossier row is found by its own
  // ECR_CODE, the web row by ECR_CODE_MDB, which holds the dossier's code; the same Code therefore
  // serves both statements.
  MettreEnFileMiseAJour(ListeUpdateUrl, "ECRITURE", "ECR_URL", "ECR_CODE", CodeURL, Code, false);
  if (SynchroIVolte)
    MettreEnFileMiseAJour(ListeUpdateURLMySQL, "ECRITURE", "ECR_URL", "ECR_CODE_MDB", CodeURL, Code, true);
}

// Same pairing as for the entry, at line level: LE_CODE in the dossier, LE_CODE_MDB in the web
// copy. Both go into the queues shared with the entry links, and ValiderUrls writes them together.
void TGenererEcriture::AjouterUrlLigneEcriture(const std::string& CodeURL, int32_t Code, bool SynchroIVolte) {
  MettreEnFileMiseAJour(ListeUpdateUrl, "LIGNE_ECRITURE", "LE_URL", "LE_CODE", CodeURL, Code, false);
  if (SynchroIVolte)
    MettreEnFileMiseAJour(ListeUpdateURLMySQL, "LIGNE_ECRITURE", "LE_URL", "LE_CODE_MDB", CodeURL, Code, true);
}

void TGenererEcriture::ValiderUrls() {
  ExecuterFile(ListeUpdateUrl, false);
  // Without a connection the web queue is not emptied: its statements wait for a later call made
  // while the web copy is connected.
  if (WebCopieConnectee() && !ListeUpdateURLMySQL.empty()) ExecuterFile(ListeUpdateURLMySQL, true);
}

// Notes are queued for the dossier only; unlike links and document links they have no web
// statement.
void TGenererEcriture::AjouterNoteEcriture(const std::string& CodeNote, int32_t Code) {
  MettreEnFileMiseAJour(ListeUpdateNote, "ECRITURE", "ECR_NOTE", "ECR_CODE", CodeNote, Code, false);
}

void TGenererEcriture::AjouterNoteLigneEcriture(const std::string& CodeNote, int32_t Code) {
  MettreEnFileMiseAJour(ListeUpdateNote, "LIGNE_ECRITURE", "LE_NOTE", "LE_CODE", CodeNote, Code, false);
}

void TGenererEcriture::ValiderNotes() { ExecuterFile(ListeUpdateNote, false); }

// Entry and line document links share one queue per database. SynchroIVolte only adds the web
// statement; the dossier one is queued in both cases.
void TGenererEcriture::AjouterGEDEcriture(const std::string& CodeGED, int32_t Code, bool SynchroIVolte) {
  MettreEnFileMiseAJour(ListeUpdateGED, "ECRITURE", "ECR_GED", "ECR_CODE", CodeGED, Code, false);
  if (SynchroIVolte)
    MettreEnFileMiseAJour(ListeUpdateGEDMySQL, "ECRITURE", "ECR_GED", "ECR_CODE_MDB", CodeGED, Code, true);
}

void TGenererEcriture::AjouterGEDLigneEcriture(const std::string& CodeGED, int32_t Code, bool SynchroIVolte) {
  MettreEnFileMiseAJour(ListeUpdateGED, "LIGNE_ECRITURE", "LE_GED", "LE_CODE", CodeGED, Code, false);
  if (SynchroIVolte)
    MettreEnFileMiseAJour(ListeUpdateGEDMySQL, "LIGNE_ECRITURE", "LE_GED", "LE_CODE_MDB", CodeGED, Code, true);
}

void TGenererEcriture::ValiderLiensGED() {
  ExecuterFile(ListeUpdateGED, false);
  // The dossier queue has already run at this point, so a failure on the web side does not take
  // back the dossier's document links.
  if (WebCopieConnectee() && !ListeUpdateGEDMySQL.empty()) ExecuterFile(ListeUpdateGEDMySQL, true);
}

// ---- Stamps ---------------------------------------------------------------------------------------------------

void TGenererEcriture::AjouterInfosEcriture(int32_t CodeECR, int32_t NFec, uint16_t AVa, uint16_t MVa, uint16_t JVa,
                                            uint16_t ASa, uint16_t MSa, uint16_t JSa, uint16_t AnneeDuJour,
                                            uint16_t MoisDuJour, uint16_t JourDuJour, const std::string& CollVal,
                                            const std::string& CollSai, const std::string& CodeCollaborateurEnCours) {
  // The arguments follow the order of the columns in the statement, not that of the parameters.
  // All seven columns are overwritten together: a date given with a 0 part replaces a stored one
  // by NULL.
  ListeUpdateInfosEcriture.push_back(
      Format("UPDATE ECRITURE SET ECR_COL_VAL = %s, ECR_COL_SAI = %s, ECR_NUM_FEC = %d, ECR_DATE_VAL = %s, "
             "ECR_DATE_SAI = %s, ECR_COL_ORG = %s, ECR_DATE_ORG = %s WHERE (ECR_CODE = %d)",
             Jet().Texte(CollVal), Jet().Texte(CollSai), NFec, DatePartiesSQL(AVa, MVa, JVa),
             DatePartiesSQL(ASa, MSa, JSa), Jet().Texte(CodeCollaborateurEnCours),
             DatePartiesSQL(AnneeDuJour, MoisDuJour, JourDuJour), CodeECR));
}

void TGenererEcriture::ValiderInfosEcriture() { ExecuterFile(ListeUpdateInfosEcriture, false); }

// The prepared stamps serve for one header only. The flag is lowered before the fields are
// written, so a second call does nothing until stamps are prepared again, even if the first one
// raised.
void TGenererEcriture::EcrireInfosEntete(TKELTable& Entete, const std::string& Prefixe) {
  if (!FInfosEntetePretes) return;
  FInfosEntetePretes = false;
  EcrireInfosEnteteChamps(Entete, Prefixe, FInfosEntete);
}

// Shortcut with a default TSortieRangee, for callers that have no output of their own to pass.
void TGenererEcriture::EcrireInfosEnteteChamps(TMemTable& Entete, const std::string& Prefixe,
                                               const TInfosEntete& Infos) {
  EcrireInfosEnteteChamps(Entete, Prefixe, Infos, TSortieRangee());
}

// Writes the same seven values as AjouterInfosEcriture, but into the fields of a row through
// Sortie instead of by an UPDATE. The method itself neither starts an edit nor posts the row.
void TGenererEcriture::EcrireInfosEnteteChamps(TMemTable& Entete, const std::string& Prefixe,
                                               const TInfosEntete& Infos, const TSortieRangee& Sortie) {
  const TInfosEntete& i = Infos;
  // Header after header the same columns: their fields are found once per prefix and list of fields.
  enum : size_t { ColVal, ColSai, NumFec, DateVal, DateSai, ColOrg, DateOrg };
  // The prefix is kept beside the field list so that a change of prefix can be noticed.
  struct TNoms {
    std::string Prefixe;
    std::unique_ptr<TChampsNommes> Champs;
  };
  // One cache per thread: threads writing headers at the same time need no lock and do not disturb
  // each other's list.
  thread_local TNoms noms;
  // Only the last prefix is remembered, so a caller alternating between two prefixes rebuilds the
  // list at each call.
  if (!noms.Champs || noms.Prefixe != Prefixe) {
    std::vector<std::string> colonnes;
    // The order must match the enum above, whose values index the fields found. With the prefix
    // "ECR_" the first name is ECR_COL_VAL, read back as c[ColVal]; a name inserted here without
    // its enum value would shift all the following columns.
    for (const char* c : {"COL_VAL", "COL_SAI", "NUM_FEC", "DATE_VAL", "DATE_SAI", "COL_ORG", "DATE_ORG"})
      colonnes.push_back(Prefixe + c);
    noms.Champs = std::make_unique<TChampsNommes>(std::move(colonnes));
    // Recorded after the list is built: if building raises, the old prefix still goes with the old
    // list.
    noms.Prefixe = Prefixe;
  }
  // The fields are asked for with the field list of this very table, since the cached names may
  // serve for several tables.
  const std::vector<TField*>& c = noms.Champs->Champs(Entete.Fields());
  // A date whose parts are not all given is stored NULL, as DatePartiesSQL writes it.
  const auto date = [&](size_t Colonne, uint16_t A, uint16_t M, uint16_t J) {
    TField& champ = *c[Colonne];
    if (A == 0 || M == 0 || J == 0)
      Sortie.Vider(champ);
    else
      Sortie.DateHeure(champ, EncodeDate(A, M, J));
  };
  Sortie.Texte(*c[ColVal], i.CollVal);
  Sortie.Texte(*c[ColSai], i.CollSai);
  Sortie.Texte(*c[NumFec], std::to_string(i.NFec));
  date(DateVal, i.AVa, i.MVa, i.JVa);
  date(DateSai, i.ASa, i.MSa, i.JSa);
  Sortie.Texte(*c[ColOrg], i.CodeCollaborateurEnCours);
  date(DateOrg, i.AnneeDuJour, i.MoisDuJour, i.JourDuJour);
}

// ---- Lettering ------------------------------------------------------------------------------------------------

std::string TGenererEcriture::AjouterLettrage(const std::string& Compte, const TDictionnaireLeCodeDateLet& ListeLeCode,
                                              const std::string& CodeLettrage, bool LettragePartiel) {
  // A partial lettering goes under the code supplied by the caller. A full one does not use
  // CodeLettrage at all, and the code returned is the one TLettrage reports as its last.
  TLettrage lettrage(Compte);
  if (LettragePartiel)
    lettrage.LettrerLignesPartiel(ListeLeCode, CodeLettrage);
  else
    lettrage.LettrerLignes(ListeLeCode);
  return lettrage.DernierLettrage();
}

// LeLet must not refer to the LE_LET of a held line: clearing that line would empty the parameter
// too, so that later lines would no longer match and the dossier would be asked to unletter an
// empty code.
void TGenererEcriture::SupprimerLettrage(const std::string& CptCode, const std::string& LeLet) {
  for (TLigneEcriture& ligne : LE) {
    // Account and code are compared together, so lines of another account carrying the same code
    // keep their lettering.
    if (ligne.CPT_CODE != CptCode || ligne.LE_LET != LeLet) continue;
    ligne.LE_LET.clear();
    ligne.LE_LETP1 = false;
    ligne.LE_LET_PARTIEL = false;
  }
  // When ExportIN is true only the held lines change, and the dossier's lettering is not touched.
  if (!ExportIN()) TLettrage(CptCode).DelettrerGroupe(LeLet, true);
}

void TGenererEcriture::SupprimerTousLesLettrages() {
  // A copy: SupprimerLettrage clears the lettering of the held lines as it goes.
  const std::vector<TLigneEcriture> lignes = LE;
  // The loop runs over the copy to keep the original codes, but changes are made in LE. Lines
  // without lettering are skipped.
  for (const TLigneEcriture& ligne : lignes) {
    if (ligne.LE_LET.empty()) continue;
    // A partial lettering is undone line by line, whereas a full one is undone for its whole group
    // at once.
    if (ligne.LE_LET_PARTIEL) {
      if (!ExportIN()) TLettrage(ligne.CPT_CODE).DelettrerLignePartiel(ligne.LE_CODE);
      // The live line is found again by its code, because ligne is only the copy and clearing it
      // would change nothing in the entry.
      const int32_t i = IndiceLigneParCode(ligne.LE_CODE);
      if (i >= 0) {
        LE[static_cast<size_t>(i)].LE_LET.clear();
        LE[static_cast<size_t>(i)].LE_LETP1 = false;
        LE[static_cast<size_t>(i)].LE_LET_PARTIEL = false;
      }
    } else if (!LE[static_cast<size_t>(IndiceLigneParCode(ligne.LE_CODE))].LE_LET.empty()) {
      // Three lines of one account lettered "AB" cause a single call: the first clears all three
      // in LE, and for the other two the test on the live line finds an empty code. The code
      // passed is the copy's, which stays intact during the clearing.
      SupprimerLettrage(ligne.CPT_CODE, ligne.LE_LET);
    }
  }
}

// ---- E-invoicing status ------------------------------------------------------------------------------------------

void TGenererEcriture::AjouterStatutPA(const TLigneStatutPA& LignePa) {
  // The platform's follow-up writes the same rows: a status never goes back, an older date changes nothing.
  ModifierCreerLigneStatutPA(LignePa.SP_DAA_ID, FEcriture.ECR_CODE, LignePa.SP_DOC_PIC, LignePa.SP_DATE,
                             LignePa.SP_STATUT, LignePa.EstHisto);
}

// ---- Analytic flag of the accounts -------------------------------------------------------------------------

void TGenererEcriture::MAJParametrageAnalytique() {
  // Works on the accounts and line codes gathered in the generator's own fields, without emptying
  // them.
  MarquerComptesAnalytiques(FComptesLignesAna, FLignesAnaSansCompte);
}

// Takes a map from line code to account and sorts it into the two sets the main overload expects.
// Several lines on one account give one entry in the set; a line with an empty account passes its
// code on for a lookup.
void TGenererEcriture::MarquerComptesAnalytiques(const std::map<int32_t, std::string>& ListeCompteLigneAna) {
  std::set<std::string> comptes;
  std::set<int32_t> sansCompte;
  for (const auto& [leCode, compte] : ListeCompteLigneAna) {
    if (!compte.empty())
      comptes.insert(compte);
    else
      sansCompte.insert(leCode);
  }
  MarquerComptesAnalytiques(std::move(comptes), sansCompte);
}

// The accounts are taken by value because those found through the line codes are added to the set
// before the update.
void TGenererEcriture::MarquerComptesAnalytiques(std::set<std::string> Comptes,
                                                 const std::set<int32_t>& LignesSansCompte) {
  std::set<std::string>& comptes = Comptes;
  std::string sansCompte;
  // The set {12, 15} gives "12,15": the comma is put before each code except the first.
  for (const int32_t leCode : LignesSansCompte) sansCompte += (sansCompte.empty() ? "" : ",") + std::to_string(leCode);
  // The test avoids an empty IN () list, which is not valid SQL.
  if (!sansCompte.empty()) {
    std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
        AliasDossier, "SELECT CPT_CODE FROM LIGNE_ECRITURE WHERE LE_CODE IN (" + sansCompte + ")");
    for (requete->First(); !requete->Eof(); requete->Next()) {
      const std::string compte = requete->FieldByName("CPT_CODE").AsString();
      // A row without an account is dropped, because the update below reads the first character of
      // each code.
      if (!compte.empty()) comptes.insert(compte);
    }
  }
  // Leaves before a transaction is opened when there is no account to mark.
  if (comptes.empty()) return;

  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  TKELDataBase& base = compta.DatabaseD_COMPTA();
  TKELTable& tableComptes = *compta.TableCOMPTE();
  TKELTable& parametre = *compta.TablePARAMETRE();
  // The account flags and the general parameter are changed in one block, so that they are kept or
  // cancelled together.
  base.DebutBlocTransactionnel(false);
  try {
    for (const std::string& compte : comptes) {
      // FindKey also places the table on the account, which the following edit relies on. An
      // account not found is passed over, and one already at "O" is not written again.
      if (tableComptes.FindKey({Variant(compte)}) && tableComptes.FieldByName("CPT_ANA").AsString() != "O") {
        KELBdd::EditerEnreg(tableComptes);
        tableComptes.FieldByName("CPT_ANA").SetAsString("O");
        KELBdd::ValiderOuAnnulerEnreg(tableComptes);
      }
      // The first character decides whether the general parameter is concerned: "411000" gives '4'
      // and sets PAR_ANA12345, while "607000" gives '6' and changes only its own CPT_ANA.
      const char classe = compte[0];
      // The flag is tested again for each account, so once it is posted as true the next accounts
      // do not write it again.
      if (((classe >= '1' && classe <= '5') || classe == 'C' || classe == 'F') &&
          !parametre.FieldByName("PAR_ANA12345").AsBoolean()) {
        KELBdd::EditerEnreg(parametre);
        parametre.FieldByName("PAR_ANA12345").SetAsBoolean(true);
        KELBdd::ValiderOuAnnulerEnreg(parametre);
      }
    }
  } catch (...) {
    // The block is cancelled before the exception goes on, otherwise it would stay open for the
    // code that follows.
    base.AnnulerBlocTransactionnel();
    throw;
  }
  base.FinBlocTransactionnel();
}

// ---- Revision marks -------------------------------------------------------------------------------------------

void TGenererEcriture::MajVisasRevCompte() {
  RazVisasRevision(MajBalance(), LE, FEcriture.ECR_ANNEE, FEcriture.ECR_MOIS);
}

// For each line, withdraws the revision marks that its date and account type put in question, for
// the current year and for the next one (the _NP1 columns). It works directly on the balance
// table, and moves its current row.
void TGenererEcriture::RazVisasRevision(TMajBalance& Balance, const std::vector<TLigneEcriture>& Lignes, int32_t Annee,
                                        uint8_t Mois) {
  TKELTable& balance = *DataModuleBDDCompta().TableBALANCEBrute();
  const TDateTime finExercice = FinExercice();
  const TDateTime revision = DateRevision();
  const bool apresFin = RevisionApresFinExercice();
  // Last date covered by the current year's marks. It is the year end, except for an interim
  // situation whose revision date is not after the year end: with a year end of 31 December and a
  // revision at 30 June, a line of 15 July leaves the current marks in place.
  const TDateTime limite = (!EstSituationIntermediaire() || apresFin) ? finExercice : revision;
  const int jours = DaysInAMonth(Annee, Mois);
  for (const TLigneEcriture& ligne : Lignes) {
    // Places the table on the line's account; every field read or written below belongs to that
    // row. An unknown account raises, and the lines handled before it have already been posted.
    if (!balance.FindKey({Variant(ligne.CPT_CODE)}))
      throw EGestion(Format("Compte \"%s\" non trouvé !", ligne.CPT_CODE));
    const auto vide = [&](const char* Champ) { return Trim(balance.FieldByName(Champ).AsString()).empty(); };
    // Nothing to withdraw when both years are already at "N" with no COL_CODE_SUP. This spares an
    // edit, and the cycle is not devalidated again. Trim makes a field holding only spaces count
    // as empty.
    if (balance.FieldByName("BAL_REV").AsString() == "N" && vide("COL_CODE_SUP") &&
        balance.FieldByName("BAL_REV_NP1").AsString() == "N" && vide("COL_CODE_SUP_NP1"))
      continue;
    KELBdd::EditerEnreg(balance);
    const std::string cycle = balance.FieldByName("CYC_CODE").AsString();
    // The day is brought back into the month, as EncodeDate needs a real date: 31 in a 30-day
    // month gives 30, and 0 gives 1.
    const TDateTime d = EncodeDate(Annee, Mois, ligne.LE_JOUR > jours ? jours : (ligne.LE_JOUR < 1 ? 1 : ligne.LE_JOUR));
    // Current year. The cycle of the account loses its validation along with the account's marks.
    if (limite >= d) {
      balance.FieldByName("BAL_REV").SetAsString("N");
      balance.FieldByName("COL_CODE_REV").SetAsString("");
      balance.FieldByName("COL_CODE_SUP").SetAsString("");
      Balance.DevaliderCycle(cycle, false);
    }
    // Next year, when the revision date lies beyond the year end. A line dated after the year end
    // counts for any account; an earlier one counts only for a balance sheet account, whose
    // balance is carried forward.
    if (apresFin && revision >= d && (d > finExercice || EstCompteBilan(ligne.CPT_CODE))) {
      balance.FieldByName("BAL_REV_NP1").SetAsString("N");
      balance.FieldByName("COL_CODE_REV_NP1").SetAsString("");
      balance.FieldByName("COL_CODE_SUP_NP1").SetAsString("");
      Balance.DevaliderCycle(cycle, true);
    }
    // An expense or income line of the closing year changes its result, which the next year
    // carries in the 12 accounts. With a year end of 31 December and a revision at 31 March, a
    // line of 10 November on an expense account resets its own current marks, then the next year's
    // marks of the 12 accounts; its own _NP1 columns are left alone.
    if (apresFin && finExercice >= d && (EstCompteCharge(ligne.CPT_CODE) || EstCompteProduit(ligne.CPT_CODE))) {
      KELBdd::ExecuterSQL(AliasDossier,
                          "UPDATE BALANCE SET BAL_REV_NP1 = \"N\", COL_CODE_REV_NP1 = \"\", COL_CODE_SUP_NP1 = \"\" "
                          "WHERE CPT_CODE LIKE \"12*\"");
      Balance.DevaliderCycle(Balance.RecupererCycleCompte12(), true);
    }
    KELBdd::ValiderOuAnnulerEnreg(balance);
  }
}

// ---- Copy of a loaded entry back into the web dossier -----------------------------------------------------------

void TGenererEcriture::ControlerCopieDansIVolta(const TEcriture& Ecriture,
                                                const std::function<bool()>& EcrIVoltaExiste) {
  // The lambda always raises, so the checks below run in order and each can count on the earlier
  // ones having passed.
  const auto refuser = [](const char* Raison) {
    throw EGestion(Format("Copie d'écriture impossible. %s", Raison));
  };
  if (!WebCopieConnectee() || ModePublicationIVolte() != 0)
    refuser("Pas de connexion au dossier i-Praxova ou Dossier publié avec une date arrêtée (mode photo) !");
  if (Ecriture.ECR_CODE < 1) refuser("Ecriture non chargée !");
  // The callback is called only when no web entry carries this dossier code, so its lookup is
  // avoided when the first answer is enough.
  if (CodeEcritureWeb(Ecriture.ECR_CODE) != 0 || EcrIVoltaExiste()) refuser("Ecriture déjà présente dans IVolta !");
  // The web header will refer to this journal, so the copy is refused before anything is written
  // if the journal is missing there.
  if (PremierCodeWeb("SELECT COUNT(*) FROM JOURNAL WHERE JNL_CODE = " + TexteWeb(Ecriture.JNL_CODE)) == 0)
    refuser("Journal IVolta introuvable !");
}

// Writes the same task twice, first in the dossier, then in the web copy. EcrCode is stored in
// both rows as received; CopierDansIVolta passes the web code of the entry. Lettree only selects
// the longer note, which asks for the lettering to be checked.
void TGenererEcriture::EnregistrerTacheSuppressionRefusee(int32_t EcrCode, bool Lettree) {
  // The texts take each database's own quoting: the dossier's literal, and for the web copy, whose session runs
  // NO_BACKSLASH_ESCAPES, quotes doubled with backslashes as they stand (a backslash escape there would let a
  // text end its literal early).
  const TDateTime aujourdhui = std::floor(Now());
  const std::string note = Lettree ? "La suppression de cette écriture IVolta a été refusée par le cabinet. "
                                     "Veuillez vérifier le lettrage."
                                   : "La suppression de cette écriture IVolta a été refusée par le cabinet.";
  KELBdd::ExecuterSQL(AliasDossier,
                      Format("INSERT INTO TACHE (TA_DATE_CREATION, TA_SUJET, TA_NOTE, TA_TERMINE, TA_AVANCEMENT, "
                             "TA_CATEGORIE, ECR_CODE) VALUES (%s, %s, %s, FALSE, 0, %s, %d)",
                             Jet().LaDate(aujourdhui), Jet().Texte("Annulation de suppression."), Jet().Texte(note),
                             Jet().Texte("Client"), EcrCode));
  // The dossier's INSERT gives no TA_CODE, so the code is read back here as the highest in the
  // table. It must be read after that INSERT and before the web one, which stores it explicitly so
  // that both rows share it.
  std::unique_ptr<TKELQuery> max = KELBdd::CreerRequete(AliasDossier, "SELECT Max(TA_CODE) as MaxTaCode FROM TACHE");
  const int32_t taCode = max->FieldByName("MaxTaCode").AsInteger();
  max.reset();
  ExecuterSurCopieWeb(Format("INSERT INTO TACHE (TA_CODE, TA_DATE_CREATION, TA_SUJET, TA_NOTE, TA_TERMINE, "
                             "TA_AVANCEMENT, TA_CATEGORIE, ECR_CODE) VALUES (%d, %s, %s, %s, 0, 0, %s, %d)",
                             taCode, DateWeb(aujourdhui), TexteWeb("Annulation de suppression."), TexteWeb(note),
                             TexteWeb("Client"), EcrCode));
}

void TGenererEcriture::CopierDansIVolta() {
  // The checks come before the transactions are opened and before any field changes, so a refusal
  // leaves nothing to restore.
  ControlerCopieDansIVolta(FEcriture, [this] { return GetEcrIVoltaExiste(); });
  // The whole copy or nothing of it: a web entry left without its lines or its task would be refused as
  // already present at the next try, and the client's deletion refused by the firm never told.
  TKELDataBase* baseWeb = outils_ecriture::CopieWebDossierConnectee();
  // Two transactions are needed because the task is written in the dossier while the header, the
  // lines and its second row go to the web copy.
  TTransactionEcriture web(baseWeb != nullptr ? baseWeb->Moteur() : nullptr);
  TTransactionEcriture dossier(DataModuleBDDCompta().DatabaseD_COMPTA());
  // Only ECR_CODE_MYSQL is taken back from this copy on failure; the steps change no other header
  // field.
  const TEcriture enteteAvant = FEcriture;
  const bool existeAvant = FEcrIVoltaExiste, supprimeAvant = FEcrIVoltaSupprime, initAvant = FInitIVolta;
  try {
    CopierDansIVoltaEtapes();
    // The web copy is validated first: if that raises, the dossier's task has not been validated
    // either.
    web.Valider();
    dossier.Valider();
  } catch (...) {
    // The transactions do not cover the generator's fields. Without this the entry would still
    // claim a web code and a web copy after a failure, and a new try could be refused as already
    // present.
    FEcriture.ECR_CODE_MYSQL = enteteAvant.ECR_CODE_MYSQL;
    FEcrIVoltaExiste = existeAvant;
    FEcrIVoltaSupprime = supprimeAvant;
    FInitIVolta = initAvant;
    throw;
  }
}

// The order matters: the header gives the web code, each line is stored under it, and the task
// comes last because it needs that code and must know whether a line was lettered. Called inside
// the transactions of CopierDansIVolta.
void TGenererEcriture::CopierDansIVoltaEtapes() {

  // The header, dated as a client entry.
  const TDateTime aujourdhui = std::floor(Now());
  // ECR_CODE_MDB receives the dossier's code, the key by which later link updates find this row. A
  // client date already present in ECR_IVOLTA is kept; today serves only when it is 0.
  ExecuterSurCopieWeb(Format(
      "INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_EXT, ECR_REF, JNL_CODE, ECR_GED, ECR_CODE_MDB, "
      "ECR_IVOLTA) VALUES (%d, %d, %s, %d, %s, %s, %s, %d, %s)",
      FEcriture.ECR_ANNEE, FEcriture.ECR_MOIS, TexteWeb(std::string(1, FEcriture.ECR_MON)),
      FEcriture.ECR_EXT ? 1 : 0, TexteWeb(FEcriture.ECR_REF), TexteWeb(FEcriture.JNL_CODE),
      TexteWeb(FEcriture.ECR_GED), FEcriture.ECR_CODE,
      DateWeb(FEcriture.ECR_IVOLTA != 0 ? FEcriture.ECR_IVOLTA : aujourdhui)));
  // Must directly follow the header's INSERT, on the same connection: LAST_INSERT_ID gives the
  // last generated number of the session, and a later insert could replace it.
  const int32_t codeWeb = PremierCodeWeb("SELECT LAST_INSERT_ID() AS CODE");
  // From here the generator regards the entry as present on the web; CopierDansIVolta undoes this
  // if a later step raises.
  FEcriture.ECR_CODE_MYSQL = codeWeb;
  FEcrIVoltaExiste = true;
  FEcrIVoltaSupprime = false;
  FInitIVolta = true;

  // Remembers that at least one line lost its lettering in the copy, which decides the wording of
  // the task.
  bool lettree = false;
  for (const TLigneEcriture& ligne : LE) {
    // The account is created before the line that refers to it, and only if the web copy does not
    // have it. Nothing is run when RequeteCompteWeb returns an empty text.
    if (PremierCodeWeb("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE = " + TexteWeb(ligne.CPT_CODE)) == 0)
      if (const std::string compte = RequeteCompteWeb(ligne.CPT_CODE); !compte.empty()) ExecuterSurCopieWeb(compte);
    // The web dossier gets the line without its lettering: the client letters again there.
    if (!ligne.LE_LET.empty()) lettree = true;
    // The amounts in the entry's currency as they are, the pivot ones converted at the line's rate as the
    // dossier's row has them: a foreign-currency entry keeps both.
    const TDateTime date = DateLigne(ligne.LE_JOUR);
    // Computed once and used for both the web line and the web balance, so the two receive the
    // same amounts.
    const TLignesEcriture::TPivotLigne pivot = TLignesEcriture::PivotLigne(FEcriture, ligne, date);
    // The lettering columns are constants in the text ('', 0, 0 and NULL) and take no argument,
    // which matters when columns and values are matched up. LE_CODE_MDB receives the dossier's
    // line code and ECR_CODE the web code. A LE_REGL of '\0' is sent as an empty text, not as a
    // one-character string holding a null.
    ExecuterSurCopieWeb(Format(
        "INSERT INTO LIGNE_ECRITURE (LE_JOUR, LE_PIECE, LE_LIB, LE_LET, LE_LETP1, LE_ANC, LE_RAPP, LE_DEB_ORG, "
        "LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV, LE_VAL_ECR, LE_FOLIO, LE_BQE_DOSSIER, LE_BQE_TIERS, LE_REGL, LE_ORDRE, "
        "LE_QTE, UN_CODE, LE_CPT_TRF, CPT_CODE, TVA_CODE, LE_GED, LE_LET_PARTIEL, LE_CODE_MDB, ECR_CODE, LE_QTE2, "
        "UN_CODE2, LE_DATE_LET, LE_FACTURE) VALUES (%d, %s, %s, '', 0, %s, %s, %s, %s, %s, %s, %d, %d, %d, %d, %s, "
        "%d, %s, %s, %s, %s, %s, %s, 0, %d, %d, %s, %s, NULL, %s)",
        ligne.LE_JOUR, TexteWeb(ligne.LE_PIECE), TexteWeb(ligne.LE_LIB), DateWeb(ligne.LE_ANC),
        DateWeb(ligne.LE_RAPP), KELValSQL::Monnaie(ligne.LE_DEB_ORG), KELValSQL::Monnaie(ligne.LE_CRE_ORG),
        KELValSQL::Monnaie(pivot.Debit), KELValSQL::Monnaie(pivot.Credit), ligne.LE_VAL_ECR, ligne.LE_FOLIO,
        ligne.LE_BQE_DOSSIER, ligne.LE_BQE_TIERS,
        TexteWeb(ligne.LE_REGL == '\0' ? std::string() : std::string(1, ligne.LE_REGL)), ligne.LE_ORDRE,
        KELValSQL::Monnaie(ligne.LE_QTE), TexteWeb(ligne.UN_CODE), TexteWeb(ligne.LE_CPT_TRF),
        TexteWeb(ligne.CPT_CODE), TexteWeb(ligne.TVA_CODE), TexteWeb(ligne.LE_GED),
        ligne.LE_CODE, codeWeb, KELValSQL::Monnaie(ligne.LE_QTE2), TexteWeb(ligne.UN_CODE2),
        TexteWeb(ligne.LE_FACTURE)));
    // The web dossier's balance gets the line back too when the firm publishes its figures there.
    if (DataModuleBDDCompta().ParIVolta())
      MAJBalanceMySQL(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), ligne.CPT_CODE,
                      DataModuleBDDCompta().TrouverCycle(ligne.CPT_CODE), TypeCompte(ligne.CPT_CODE),
                      pivot.Debit, pivot.Credit, date, FinExercice());
  }

  // A task for the client, in both databases, referring to the entry by its web code.
  EnregistrerTacheSuppressionRefusee(codeWeb, lettree);
}

}  // namespace kel
