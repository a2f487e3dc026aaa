/*
 * Validates a dossier's accounting entries up to a chosen month: checks, optional backup, split of
 * multi-day entries into balanced days, then order numbers, piece numbers and the validation
 * stamp. Executer drives the sequence and stops at the first refusal. The search for multi-day
 * entries fills the lists that the split consumes, so it has to run first; the split comes before
 * the stamping because the entry generator reports validated entries as errors. Backup, web copy
 * check and publication go through replaceable services held in one static structure. Messages and
 * questions go through message boxes, so a run needs a user.
 */
#include "entries/validation/ValidationEcritures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/LogActionsUtilisateurs.h"
#include "dossier/MajBalance.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/U_VerificationEcritures.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/HachageEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_ServicesGED.h"
#include "ui/AffichageListeErreurs.h"
#include "ui/TAttente.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

constexpr const char* BaseValidation = "DB_D_COMPTA";

// The structure is built on the first call and shared by the whole program. Callers get a
// reference, so an assignment through it replaces the services for later runs.
TServicesValidation& ServicesValidation() {
  static TServicesValidation s;
  return s;
}

// The literals are written in the Jet dialect; the same quoted text is also reused in the MySQL
// update of the web copy.
const KELValSQL& SqlVal() { return KELValSQLJet::Instance(); }

// The document store answers the filed document's id, -1 or 0 when nothing was filed.
bool ClasserSauvegardeDansGED(const std::string& Fichier, const std::string& Chemin, int32_t Id) {
  // The document is described by semicolon-separated fields, full path then bare file name, with
  // the remaining fields left empty: "D:\Svg\K1.vrs;K1.vrs;;".
  const std::string document = Fichier + ";" + fs::path(Fichier).filename().string() + ";;";
  return ArchiverDocumentsAutoGED(Id, Chemin, document, tegNonAffecte, false) > 0;
}

// A raised entry error of the day split; ErreurGrave stops the split.
class EErreurEcriture : public Exception {
public:
  EErreurEcriture(const std::string& Message, TErreurEcriture Erreur, bool Grave)
      : Exception(Message), FErreurEcriture(Erreur), FErreurGrave(Grave) {}
  std::string ClassName() const override { return "EErreurEcriture"; }
  TErreurEcriture FErreurEcriture;
  bool FErreurGrave;
};

// Writes the date as a Jet expression rather than as text, so the result does not depend on
// regional date settings: 31 January 2024 gives DATESERIAL(2024, 1, 31). A time of day is dropped.
std::string DateSerialValidation(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("DATESERIAL(%d, %d, %d)", a, m, j);
}

TDateTime FinDuMoisValidation(int32_t Annee, int32_t Mois) { return EncodeDate(Annee, Mois, DaysInAMonth(Annee, Mois)); }

// Tells whether the end of exercise N falls on a month end. The month-based numbering of
// NumeroterEtTamponner can separate N from N+1 only in that case.
bool EstDernierJourDuMoisValidation(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a > 0 && j == DaysInAMonth(a, m);
}

// A null, empty or non-numeric order number counts as 0, so it never raises the maximum computed
// by PlusGrandNumFec.
int32_t EntierTexteValidation(const TField& Champ) {
  if (Champ.IsNull()) return 0;
  int32_t v = 0;
  return TryStrToInt(Trim(Champ.AsString()), v) ? v : 0;
}

// The greatest order number (read as a number) of the entries having a line in [Debut, Fin].
int32_t PlusGrandNumFec(TDateTime Debut, TDateTime Fin) {
  // The maximum is taken here and not in SQL because the column holds text, where "9" would sort
  // after "10". An entry counts as soon as one of its lines lies inside the bounds, both included.
  // The result is 0 when the period has no numbered entry.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseValidation,
      Format("SELECT DISTINCT E.ECR_NUM_FEC FROM ECRITURE E INNER JOIN LIGNE_ECRITURE L ON E.ECR_CODE = L.ECR_CODE "
             "WHERE (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) >= %s) AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) "
             "<= %s)",
             DateSerialValidation(Debut).c_str(), DateSerialValidation(Fin).c_str()));
  int32_t r = 0;
  for (q->First(); !q->Eof(); q->Next()) r = std::max(r, EntierTexteValidation(q->FieldByName("ECR_NUM_FEC")));
  return r;
}

// The journal code padded with blanks or cut to 4 characters.
std::string Journal4Validation(const std::string& Journal) {
  // Cutting and padding count characters, not bytes, so an accented journal code still gives
  // exactly four positions.
  std::string r = utf8::Debut(Journal, 4);
  for (size_t n = utf8::Longueur(r); n < 4; ++n) r += ' ';
  return r;
}

// The prefix is ten characters long whatever the journal: year on two digits, month, dash, journal
// on four, dash. Journal AC in March 2024 gives "2403-AC  -". DernierCompteurNonValide relies on
// this length when it compares LEFT(LE_PIECE, 10) and reads the suffix behind it.
std::string PrefixePieceAuto(const std::string& Journal, int32_t Annee, int32_t Mois) {
  const std::string annee = Format("%4.4d", Annee);
  return annee.substr(annee.size() - 2) + Format("%2.2d-%s-", Mois, Journal4Validation(Journal));
}

// The greatest six-digit suffix used with the prefix by entries not validated up to the month.
int32_t DernierCompteurNonValide(const std::string& Prefixe, int32_t Annee, int32_t Mois) {
  // Annee and Mois are the upper limit of the run, not the month of the prefix; the prefix itself
  // already narrows the search to one journal and month.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseValidation,
      Format("SELECT LE_PIECE FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON L.ECR_CODE = E.ECR_CODE WHERE "
             "((ECR_DATE_VAL = 0) OR (ECR_DATE_VAL Is Null)) AND ((ECR_ANNEE < %d) OR ((ECR_ANNEE = %d) AND "
             "(ECR_MOIS <= %d))) AND (LEFT(LE_PIECE, 10) = %s)",
             Annee, Annee, Mois, SqlVal().Texte(Prefixe).c_str()));
  int32_t r = 0;
  for (q->First(); !q->Eof(); q->Next()) {
    // Takes the six characters after the prefix: "2403-AC  -000012" gives 12. Shorter or
    // non-numeric suffixes are hand-typed pieces and are skipped, so they cannot disturb the
    // counter.
    const std::string suffixe = utf8::Milieu(q->FieldByName("LE_PIECE").AsString(), 10, 6);
    int32_t v = 0;
    if (utf8::Longueur(suffixe) == 6 && TryStrToInt(suffixe, v) && v > r) r = v;
  }
  return r;
}

// The pieces that count as no piece: 1 to 16 "*" or 1 to 16 "µ", and the empty text.
std::string PiecesVides() {
  // Builds the content of an SQL IN list, starting with the empty text and adding every repetition
  // from one to sixteen of each sign. The null piece is not covered by IN and needs its own test
  // in the query that uses the list.
  std::string r = "\"\"";
  // The second sign is written as its two UTF-8 bytes, so it does not depend on the encoding of
  // the source file.
  for (const char* motif : {"*", "\xC2\xB5"}) {
    std::string p;
    for (int i = 1; i <= 16; ++i) {
      p += motif;
      r += ", \"" + p + "\"";
    }
  }
  return r;
}

// The corrected form of an account code: trimmed, upper-cased, characters a code refuses replaced.
std::string CodeCompteCorrige(const std::string& Code) { return AnsiUpperCase(NettoyerCode(Code, false)); }

int Question(const std::string& Texte) { return KelMessageDlg::Afficher(Texte, mtConfirmation, mbYesNo); }
void Avertir(const std::string& Texte) { KelMessageDlg::Afficher(Texte, mtWarning, mbOKSeul); }
void Erreur(const std::string& Texte) { KelMessageDlg::Afficher(Texte, mtError, mbOKSeul); }
void Informer(const std::string& Texte) { KelMessageDlg::Afficher(Texte, mtInformation, mbOKSeul); }

const char* const TexteIncident =
    "Attention ! Un incident est survenu lors du traitement !\r\nVeuillez réitérer votre demande.\r\nSi le problème "
    "perdure, merci de prendre contact avec votre service de maintenance. ";

}  // namespace

// Replaces the whole structure, so a service left unset in the argument is unset afterwards. Call
// it before a run; Executer and Sauvegarder look the services up when they need them.
void DefinirServicesValidation(TServicesValidation Services) { ServicesValidation() = std::move(Services); }
// Returns a copy: changing it has no effect until it is passed back to DefinirServicesValidation.
TServicesValidation ServicesValidationEnCours() { return ServicesValidation(); }

TValidationEcritures::TValidationEcritures(TOptionsValidation Options) : FOptions(std::move(Options)) {}
TValidationEcritures::~TValidationEcritures() = default;

std::string TValidationEcritures::TexteAvertissement() {
  return "!!!  POINT IMPORTANT AVANT LE LANCEMENT !!!\r\nLa validation a pour objectif le blocage des écritures.\r\n"
         "Elle va incrémenter un numéro d'ordre, affecter un numéro de pièce automatique\r\nsi celui-ci n'est pas "
         "présent, enregistrer la date du jour comme date de validation,\r\n et équilibrer au jour les saisies en mode "
         "bordereaux.\r\nAucune correction sur ces écritures ne pourra plus être effectuée.\r\nCependant de nouvelles "
         "saisies sur la période restent possible.\r\n\r\nIl est conseillé de faire une sauvegarde avant la "
         "validation des écritures.";
}

std::string TValidationEcritures::MessageErreurEcriture(const std::string& Texte, int32_t Jour, int32_t Mois,
                                                        int32_t Annee, const std::string& Journal, bool AvecLigne) {
  // The day appears only when a line could be read. Otherwise the message falls back to the month,
  // since a day of 00 would mean nothing to the user.
  if (AvecLigne)
    return Format("Echec de traitement pour une écriture du %.2d/%.2d/%.4d sur le journal %s : %s", Jour, Mois, Annee,
                  Journal.c_str(), Texte.c_str());
  return Format("Echec de traitement pour la période %.2d/%.4d sur le journal %s : %s", Mois, Annee, Journal.c_str(),
                Texte.c_str());
}

// ---- Pre-checks --------------------------------------------------------------------------------------------

bool TValidationEcritures::PreControles() {
  // The outer join keeps the unvalidated entries for which no line exists. The inner joins used
  // later for splitting and numbering would silently pass over such entries, so the run stops
  // here.
  if (KELBdd::CompterNbEnregRequete(
          BaseValidation,
          "SELECT ECRITURE.ECR_CODE FROM (JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) LEFT "
          "JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ((ECR_DATE_VAL = 0) OR "
          "(ECR_DATE_VAL Is Null)) AND (LIGNE_ECRITURE.ECR_CODE IS NULL) " +
              FClausesSQLSupplementaires) > 0) {
    Avertir("Certaines écritures ne comportent aucune ligne.\r\nVous devez obligatoirement effectuer une analyse du "
            "dossier.");
    return false;
  }
  if (!KELControleBalanceGL::EstBalanceEquilibree()) {
    Avertir("ATTENTION ! La balance n'est pas équilibrée ! Veuillez effectuer une analyse de ce dossier !");
    return false;
  }
  {
    // Each code must already equal its corrected form; one difference refuses the whole run.
    // Nothing is renamed here, the user is sent to the dossier analysis.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseValidation, "SELECT CPT_CODE FROM COMPTE");
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string code = q->FieldByName("CPT_CODE").AsString();
      if (code != CodeCompteCorrige(code)) {
        Avertir("ATTENTION ! Certains comptes ne sont pas nommés correctement ! Veuillez effectuer une analyse de ce "
                "dossier !");
        return false;
      }
    }
  }
  // Lines of journals of nature 0 must be dated exactly on the first day of exercise N; a single
  // line on another date refuses the run. NumeroterEtTamponner gives the entries of these journals
  // the reserved number 1.
  if (KELBdd::CompterNbEnregRequete(
          BaseValidation,
          "SELECT LIGNE_ECRITURE.LE_CODE FROM (JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) "
          "INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE (JNL_NATURE = 0) AND "
          "(DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <> " +
              DateSerialValidation(DebutExercice()) + ")") > 0) {
    Avertir("ATTENTION ! Votre dossier possède des écritures d'à nouveau autres que celles de début d'exercice !");
    return false;
  }
  {
    std::string clause;
    // The scope is cumulative: with 2024 and 3, it takes all of the years before 2024 and January
    // to March 2024. Validated entries are included in these totals too.
    if (FOptions.Annee > 0)
      clause = Format(" WHERE (ECR_ANNEE < %d) OR ((ECR_ANNEE = %d) AND (ECR_MOIS <= %d))", FOptions.Annee,
                      FOptions.Annee, FOptions.Mois);
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        BaseValidation,
        "SELECT SUM(LE_DEB_PIV * 100) AS TOT_DEB, SUM(LE_CRE_PIV * 100) AS TOT_CRE FROM ECRITURE INNER JOIN "
        "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE" +
            clause);
    // SUM gives null when no line matches, which counts as 0 on both sides, so an empty dossier
    // passes this check.
    const double debit = q->FieldByName("TOT_DEB").IsNull() ? 0 : q->FieldByName("TOT_DEB").AsFloat();
    const double credit = q->FieldByName("TOT_CRE").IsNull() ? 0 : q->FieldByName("TOT_CRE").AsFloat();
    // The amounts were multiplied by 100 in SQL, so the comparison is made in whole cents: 1250.30
    // becomes 125030. Rounding removes the floating-point residue of long sums, which a direct
    // comparison would take for a difference.
    if (std::llround(debit) != std::llround(credit)) {
      Avertir("ATTENTION ! Il existe une différence entre la somme de vos débits/crédits.\r\nVeuillez effectuer une "
              "analyse de ce dossier !");
      return false;
    }
  }
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseValidation, "SELECT JNL_CODE FROM JOURNAL");
    // A blank anywhere in a journal code refuses the run. Journal codes are padded with blanks
    // inside piece prefixes, where an embedded blank could no longer be told from padding.
    for (q->First(); !q->Eof(); q->Next())
      if (q->FieldByName("JNL_CODE").AsString().find(' ') != std::string::npos) {
        Avertir("ATTENTION ! Certains journaux ne sont pas nommés correctement ! Veuillez effectuer une analyse de ce "
                "dossier !");
        return false;
      }
  }
  return true;
}

// ---- Multi-day entries -------------------------------------------------------------------------------------

bool TValidationEcritures::RechercherEcrituresMultiJours() {
  // Both lists are filled together in the same order, one with the codes alone and one with what
  // the split needs. They are emptied first so that a second call does not split an entry twice.
  FMultiJours.clear();
  FMultiJoursDetail.clear();
  // A multi-currency dossier is not split by day: the lists stay empty and the search counts as
  // successful. Executer makes the same test before calling the split.
  if (MultiDevise()) return true;
  // Journals of nature 5 take part only on request, and entries with the two simulation references
  // stay out. NumeroterEtTamponner applies the same exclusions in its own query.
  FClausesSQLSupplementaires = std::string(FOptions.ValiderOD ? "" : "AND (JNL_NATURE <> 5) ") +
                               "AND (ECR_REF <> \"SIMU_REP\") AND (ECR_REF <> \"SIMU_EXT\") ";
  TAttente attente("AttenteRechercheMultiJ");
  attente.SetTexte("Recherche des écritures multi-jours...");
  attente.SurTraitement = [this](TAttente*) {
    std::string clauseMois;
    if (FOptions.Annee > 0)
      clauseMois = Format("AND ((ECR_ANNEE < %d) OR ((ECR_ANNEE = %d) AND (ECR_MOIS <= %d))) ", FOptions.Annee,
                          FOptions.Annee, FOptions.Mois);
    // With a definitive edition date, lines dated on or before it are left out of the minimum and
    // maximum, so they cannot make an entry count as multi-day.
    const TDateTime edDef = DateEditionDefinitive();
    const std::string clauseEdDef =
        edDef > 0 ? "AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) > " + DateSerialValidation(edDef) + ") " : "";
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        BaseValidation,
        "SELECT ECRITURE.ECR_CODE, JNL_CF0, JNL_NATURE, JNL_LIB_CONTR, ECR_ANNEE, ECR_MOIS, ECRITURE.JNL_CODE, "
        "MIN(LE_JOUR) AS JOUR_MIN, MAX(LE_JOUR) AS JOUR_MAX FROM (JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = "
        "ECRITURE.JNL_CODE) INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE "
        "((ECR_DATE_VAL = 0) OR (ECR_DATE_VAL Is Null)) AND ((ECR_COL_BLOQUE = \"\") OR (ECR_COL_BLOQUE Is Null)) " +
            clauseMois + clauseEdDef + FClausesSQLSupplementaires +
            "GROUP BY ECRITURE.ECR_CODE, JNL_CF0, JNL_NATURE, JNL_LIB_CONTR, ECR_ANNEE, ECR_MOIS, ECRITURE.JNL_CODE "
            "ORDER BY ECRITURE.ECR_CODE");
    for (q->First(); !q->Eof(); q->Next()) {
      // Lines on the 3rd and the 17th put the entry in the list; an entry whose lines are all on
      // the 31st is left as it is.
      if (q->FieldByName("JOUR_MIN").AsInteger() == q->FieldByName("JOUR_MAX").AsInteger()) continue;
      TEcritureMultiJ e;
      e.Code = q->FieldByName("ECR_CODE").AsInteger();
      e.JnlCF0 = Trim(q->FieldByName("JNL_CF0").AsString());
      e.JnlNature = q->FieldByName("JNL_NATURE").AsInteger();
      e.JnlLibContr = q->FieldByName("JNL_LIB_CONTR").AsString();
      e.Annee = q->FieldByName("ECR_ANNEE").AsInteger();
      e.Mois = q->FieldByName("ECR_MOIS").AsInteger();
      e.Journal = q->FieldByName("JNL_CODE").AsString();
      FMultiJours.push_back(e.Code);
      FMultiJoursDetail.push_back(e);
    }
  };
  attente.Executer();
  // The default counterpart account is required only when there is something to split. It is
  // demanded even if all the entries found belong to treasury journals, whose own account may then
  // be used instead.
  if (!FMultiJours.empty() && (FOptions.CompteContrepartie.empty() || !CompteExiste(FOptions.CompteContrepartie))) {
    Avertir("Le compte de contrepartie par défaut n'est pas renseigné !");
    return false;
  }
  return true;
}

// ---- Day split ---------------------------------------------------------------------------------------------

void TValidationEcritures::EclaterEcriture(const TEcritureMultiJ& E, int32_t& CompteurPiece,
                                           std::set<std::string>& Periodes, TStringList& RequetesRapp) {
  // A treasury journal closes its days on its own account, provided that account exists. Every
  // other case, including a treasury journal with an unknown account, falls back to the default
  // counterpart from the options.
  const bool tresorerie = E.JnlNature == 3 && !E.JnlCF0.empty() && CompteExiste(E.JnlCF0);
  const std::string contrepartie = tresorerie ? E.JnlCF0 : FOptions.CompteContrepartie;
  // The set keeps each month and journal pair once, however many entries share it. The leading "="
  // is cut off again when EclaterAuJour builds the report.
  Periodes.insert(
      Format("=Période               %.2d/%.4d       Journal                %-4s", E.Mois, E.Annee, E.Journal.c_str()));

  TGenererEcriture g;
  // The balance is not corrected entry by entry; EclaterAuJour rebuilds it once after the last
  // entry.
  g.SetMAJBalance(false);
  // A file error or an already validated entry becomes an exception, which ends the whole split.
  // Any other error is reset to eeOk, so the generator carries on with the lines as they are.
  g.SetMethodeErreurEcriture([&g, &E](TErreurEcriture& Err) {
    if (Err == eeFichier || Err == eeEcritureValidee) {
      const bool avecLigne = g.GetNbLignes() > 0;
      const int32_t jour = avecLigne ? g.LLignes(0).LE_JOUR : 0;
      const std::string message =
          TValidationEcritures::MessageErreurEcriture(kel::MessageErreurEcriture(Err), jour, E.Mois, E.Annee, E.Journal,
                                                      avecLigne);
      throw EErreurEcriture(message, Err, true);
    }
    Err = eeOk;
  });
  try {
    g.ChargerEcriture(E.Code, false);
    // The entry's lines stay as they are stored, with what hangs on them (due dates, analytic splits, lettering
    // with other entries' lines, approvals): only a treasury journal's counterpart lines go, and each day gets
    // its closing lines.
    std::vector<TLigneEcriture> lignes;
    // Works on a copy, because lines are deleted from and added to the generator during the loop
    // and its indexes shift.
    for (int32_t i = 0; i < g.GetNbLignes(); ++i) lignes.push_back(g.LLignes(i));

    bool rappNote = false;
    size_t i = 0;
    while (i < lignes.size()) {
      const uint8_t jour = lignes[i].LE_JOUR;
      Currency debit, credit;
      std::vector<const TLigneEcriture*> duJour;
      // Gathers consecutive lines of one day. The grouping relies on the loaded lines being in day
      // order: a day that came back later would be closed a second time.
      for (; i < lignes.size() && lignes[i].LE_JOUR == jour; ++i) {
        const TLigneEcriture& l = lignes[i];
        if (tresorerie && Trim(l.CPT_CODE) == contrepartie) {
          // The deleted counterpart lines take their LE_RAPP date with them. The first non-zero
          // one is noted in an update that EclaterAuJour runs later on all the entry's counterpart
          // lines, once the new ones are stored.
          if (l.LE_RAPP != 0 && !rappNote) {
            rappNote = true;
            RequetesRapp.push_back(Format("UPDATE LIGNE_ECRITURE SET LE_RAPP = %s WHERE (ECR_CODE = %d) AND (CPT_CODE = %s)",
                                          DateSerialValidation(l.LE_RAPP).c_str(), E.Code,
                                          SqlVal().Texte(contrepartie).c_str()));
          }
          // The index is looked up again by line code each time, since earlier deletions have
          // moved the lines.
          g.SupprimerEnregLigne(g.IndiceLigneParCode(l.LE_CODE));
          continue;
        }
        duJour.push_back(&lignes[i]);
        if (l.LE_DEB_ORG == Currency() || l.LE_CRE_ORG != Currency()) credit = credit + l.LE_CRE_ORG;
        else debit = debit + l.LE_DEB_ORG;
      }
      // The day's closing lines on the counterpart account.
      std::string piece, facture, libelle;
      // With a single line left in the day, the closing line repeats its piece, invoice and label
      // so that the two read as one operation. Otherwise the day gets an automatic piece number
      // from a counter that runs on across all the entries of the split.
      if (duJour.size() == 1) {
        piece = duJour[0]->LE_PIECE;
        facture = duJour[0]->LE_FACTURE;
        libelle = duJour[0]->LE_LIB;
      } else {
        piece = PrefixePieceAuto(E.Journal, E.Annee, E.Mois) + Format("%.*d", 6, ++CompteurPiece);
        if (!tresorerie) {
          libelle = "Equilibrage au jour";
        } else if (!Trim(E.JnlLibContr).empty()) {
          // The journal's label is a template whose marks are replaced without regard to case:
          // "Caisse [JOUR]/[MOIS]/[ANNEE]" on 5 March 2024 gives "Caisse 05/03/2024".
          libelle = StringReplace(E.JnlLibContr, "[JOUR]", Format("%.2d", jour), rfReplaceAll | rfIgnoreCase);
          libelle = StringReplace(libelle, "[MOIS]", Format("%.2d", E.Mois), rfReplaceAll | rfIgnoreCase);
          libelle = StringReplace(libelle, "[ANNEE]", Format("%.4d", E.Annee), rfReplaceAll | rfIgnoreCase);
        } else {
          libelle = Format("%s %.2d/%.2d/%.4d", E.Journal.c_str(), jour, E.Mois, E.Annee);
        }
      }
      auto ajouter = [&](Currency D, Currency C) {
        g._AjouterLigne(jour, piece, facture, libelle, D, C, contrepartie, "", 1.0, 0, '\0', Currency(), "", "", "",
                        false, Currency(), "", "");
      };
      // With 500 of debits and 300 of credits in the day, a treasury journal gets two lines, a
      // credit of 500 and a debit of 300, so receipts and payments stay apart. Other journals get
      // one credit of 200. A balanced day there gets none, and neither does a day that held only
      // counterpart lines.
      if (tresorerie) {
        if (debit != Currency()) ajouter(Currency(), debit);
        if (credit != Currency()) ajouter(credit, Currency());
      } else if (debit != credit) {
        if (debit > credit) ajouter(Currency(), debit - credit);
        else ajouter(credit - debit, Currency());
      }
    }
    // An entry emptied by the deletions is not stored; the generator's work on it is dropped
    // instead.
    if (g.GetNbLignes() > 0) g.Valider(false);
    else g.Annuler();
  } catch (...) {
    // A second failure while cancelling is swallowed so that the caller receives the first error,
    // the one that explains the stop.
    try {
      g.Annuler();
    } catch (...) {
    }
    throw;
  }
}

void TValidationEcritures::EclaterAuJour() {
  FCompteRenduEclatement.clear();
  if (FMultiJoursDetail.empty()) return;
  // The generator loads the entries through the module's tables: they must show what the dossier holds.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableECRITURE(), DataModuleBDDCompta().TableLIGNE_ECRITURE()});
  int32_t compteurPiece = 0;
  std::set<std::string> periodes;
  TStringList requetesRapp;
  TAttente attente("AttenteEclatement");
  attente.SetTexte("Equilibrage au jour des écritures...");
  attente.SetValeurMax(static_cast<int>(FMultiJoursDetail.size()));
  // The exception is kept and rethrown after the waiting window has finished, so it does not
  // travel through the window's own code. Entries after the failing one are not processed.
  std::exception_ptr echec;
  attente.SurTraitement = [&](TAttente* Sender) {
    try {
      for (const TEcritureMultiJ& e : FMultiJoursDetail) {
        EclaterEcriture(e, compteurPiece, periodes, requetesRapp);
        if (Sender != nullptr) Sender->SetPosition(Sender->Position() + 1);
      }
    } catch (...) {
      echec = std::current_exception();
    }
  };
  attente.Executer();
  if (echec) {
    try {
      std::rethrow_exception(echec);
    } catch (const EErreurEcriture& e) {
      // Entry errors are shown to the user in the list before going on to Executer; other
      // exceptions go there directly and are only logged.
      TListeErreurs liste;
      liste.Ajouter(e.Message());
      AfficherListeErreurs("Equilibrage au jour", liste);
      throw;
    }
  }
  FCompteRenduEclatement.push_back(Format("Equilibrage au jour de %d écritures", static_cast<int>(FMultiJoursDetail.size())));
  for (const std::string& p : periodes) FCompteRenduEclatement.push_back(p.substr(1));
  TListeErreurs liste;
  for (const std::string& l : FCompteRenduEclatement) liste.Ajouter(l);
  AfficherListeErreurs("Equilibrage au jour", liste);
  TMajBalance().CreerBalance();
  // These updates wait until all entries are stored, because the counterpart lines they target do
  // not exist before.
  if (!requetesRapp.empty()) {
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), false);
    for (const std::string& r : requetesRapp) KELBdd::ExecuterSQL(BaseValidation, r);
    bloc.Terminer();
  }
}

// ---- Backup --------------------------------------------------------------------------------------------------

bool TValidationEcritures::Sauvegarder() {
  // Mode 0 files the backup in the document store, and the dossier's own directory then serves
  // only as a staging place. In the other mode the file stays in the chosen directory.
  const bool ged = FOptions.ModeSauvegarde == 0;
  if (ged && FOptions.CheminGED.empty()) {
    Erreur("Veuillez renseigner un chemin de classement GED !");
    return false;
  }
  const std::string cible = ged ? RepDossierCompta() : FOptions.Repertoire;
  const std::string nomDossier = RepertoireDossierEnCours();
  const std::string annee = Format("%4.4d", FOptions.Annee);
  const fs::path temporaire = fs::path(KELChemin::GetCheminTempUtilisateur()) / (nomDossier + ".vreVal");
  const bool dump = FOptions.CompatibleAccessVisible && !FOptions.CompatibleAccess;

  const auto& sauvegarder = ServicesValidation().SauvegarderDossier;
  if (!sauvegarder) {
    Erreur(TexteIncident);
    return false;
  }
  // The password is read only for a dossier that has one; the backup service receives an empty
  // text otherwise.
  const std::string motDePasse = DossierAvecMDP(CodeCabinetEnCours(), CodeDossierEnCours())
                                     ? LireMDPDossier(CodeCabinetEnCours(), CodeDossierEnCours())
                                     : std::string();
  if (!sauvegarder(temporaire.string(), dump, motDePasse, FOptions.Commentaire)) return false;

  std::error_code ec;
  const fs::path copie = fs::path(cible) / (nomDossier + "_" + annee + ".vreVal");
  // The copy first lands under a working name in the target directory. A backup already there is
  // untouched until the final rename, so a failed copy does not cost the user the previous one.
  fs::copy_file(temporaire, copie, fs::copy_options::overwrite_existing, ec);
  // The temporary file goes before the copy's result is examined, so that a failed copy does not
  // leave it behind.
  fs::remove(temporaire);
  if (ec) {
    Erreur(TexteIncident);
    return false;
  }
  const std::string cheminSauvegarde = (fs::path(cible) / (nomDossier + (dump ? "_SQL" : "") + ".vrs")).string();
  const auto& nommer = ServicesValidation().NomSauvegarde;
  // The naming service may turn the proposed path into another one; without it the proposed path
  // is used as it stands.
  const std::string nomFinal = nommer ? nommer(FOptions.NomSauvegarde, cheminSauvegarde) : cheminSauvegarde;
  if (fs::exists(nomFinal)) {
    if (Question("Une sauvegarde existe déjà dans le répertoire spécifié. \r\nCette opération va l'écraser. \r\n"
                 "Souhaitez-vous continuer ?") != mrYes) {
      fs::remove(copie, ec);
      Informer("Opération de sauvegarde abandonnée !");
      return false;
    }
  }
  // The rename replaces an existing file of that name, which the user has accepted just above.
  // Both names normally lie in the same directory, so no second copy of the data is needed.
  fs::rename(copie, nomFinal, ec);
  if (ec) {
    fs::remove(copie, ec);
    Erreur(TexteIncident);
    return false;
  }
  if (ged) {
    const auto& classer = ServicesValidation().ClasserSauvegardeGED;
    if (classer ? classer(nomFinal, FOptions.CheminGED, FOptions.IdGED)
                : ClasserSauvegardeDansGED(nomFinal, FOptions.CheminGED, FOptions.IdGED)) {
      Informer("Archivage de la sauvegarde effectué !");
      // Once filed, the staging copy is removed. After a failed filing it stays on disk, but the
      // method still reports failure and the run stops.
      fs::remove(nomFinal, ec);
    } else {
      Erreur("Archivage de la sauvegarde impossible, plan de classement inaccessible! merci de modifier le chemin de "
             "sauvegarde");
      return false;
    }
  } else {
    Informer("Sauvegarde effectuée !");
  }
  // Reached only after complete success; NumeroterEtTamponner reads this flag to avoid a second
  // backup.
  FSauvegardePasFaite = false;
  return true;
}

// ---- Numbering and stamping --------------------------------------------------------------------------------

bool TValidationEcritures::NumeroterEtTamponner() {
  std::string compteRendu;
  CorrigerGuillemetsEcritures(compteRendu);
  if (FOptions.Sauvegarder && FSauvegardePasFaite) {
    if (!Sauvegarder()) return false;
  }
  const TDateTime finN = FinExercice();
  const bool avecNp1 = EstDernierJourDuMoisValidation(finN);
  int32_t compteurN = PlusGrandNumFec(DebutExercice(), finN);
  // Number 1 is kept for opening entries. If N has no number yet and an opening entry awaits
  // validation, the counter starts at 1 and the first ordinary entry receives 2; without an
  // opening entry it receives 1.
  if (compteurN == 0 &&
      KELBdd::CompterNbEnregRequete(BaseValidation,
                                    "SELECT ECRITURE.ECR_CODE FROM JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = "
                                    "ECRITURE.JNL_CODE WHERE (JNL_NATURE = 0) AND ((ECR_DATE_VAL = 0) OR "
                                    "(ECR_DATE_VAL Is Null))") > 0)
    compteurN = 1;
  int32_t compteurNp1 = 0;
  if (avecNp1) {
    compteurNp1 = PlusGrandNumFec(DebutExerciceNPlus(1), FinExerciceNPlus(1));
    // For N+1 the number 1 is kept back in every case, whether or not an opening entry exists yet,
    // so ordinary entries start at 2.
    if (compteurNp1 == 0) compteurNp1 = 1;
  }

  int32_t annee = FOptions.Annee, mois = FOptions.Mois;
  // Without a year in the options, the limit becomes the last month of exercise N+1.
  if (annee <= 0) {
    int j = 0;
    DecodeDate(FinExerciceNPlus(1), annee, mois, j);
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseValidation,
      Format("SELECT ECRITURE.ECR_CODE, ECR_ANNEE, ECR_MOIS, ECRITURE.JNL_CODE, JNL_TYPE, JNL_NATURE, MIN(LE_JOUR)FROM "
             "((JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN LIGNE_ECRITURE ON "
             "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) WHERE ((ECR_ANNEE < %d) OR ((ECR_ANNEE = %d) AND (ECR_MOIS "
             "<= %d))) %s AND ((ECR_DATE_VAL = 0) OR (ECR_DATE_VAL Is Null)) AND (ECR_REF <> \"%s\") AND (ECR_REF <> "
             "\"%s\") GROUP BY ECRITURE.ECR_CODE, ECR_ANNEE, ECR_MOIS, ECRITURE.JNL_CODE, JNL_TYPE, JNL_NATURE ORDER "
             "BY ECRITURE.JNL_CODE, ECR_ANNEE, ECR_MOIS, MIN(LE_JOUR), ECRITURE.ECR_CODE",
             annee, annee, mois, FOptions.ValiderOD ? "" : "AND (JNL_NATURE <> 5)", "SIMU_REP", "SIMU_EXT"));
  // Nothing to validate counts as success, so Executer goes on to publish and log as after a
  // normal run.
  if (q->IsEmpty()) {
    Informer("Aucune ligne d'écriture à modifier !");
    return true;
  }
  const int32_t nombre = q->RecordCount();
  if (Question(Format("La validation de %s écritures va être effectuée ! Etes-vous sûr ?",
                      KELFormater::Nombre(static_cast<long double>(nombre), ktcMonnetaireSansCts).c_str())) != mrYes)
    return false;

  // Whether an exercise already holds an entry numbered 1 with a line inside it (before this run).
  std::map<int, bool> dejaUn;
  // Takes 0 for exercise N and 1 for N+1, and keeps the answer so each exercise is queried at most
  // once. The stamping updates are only queued during the loop, so the answer describes the state
  // before the run.
  auto existeUn = [&](int Exercice) {
    auto it = dejaUn.find(Exercice);
    if (it != dejaUn.end()) return it->second;
    const TDateTime debut = Exercice == 0 ? DebutExercice() : DebutExerciceNPlus(1);
    const TDateTime fin = Exercice == 0 ? finN : FinExerciceNPlus(1);
    const bool r =
        KELBdd::CompterNbEnregRequete(
            BaseValidation,
            Format("SELECT E.ECR_CODE FROM ECRITURE E INNER JOIN LIGNE_ECRITURE L ON E.ECR_CODE = L.ECR_CODE WHERE "
                   "(E.ECR_NUM_FEC = \"1\") AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) >= %s) AND "
                   "(DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= %s)",
                   DateSerialValidation(debut).c_str(), DateSerialValidation(fin).c_str())) > 0;
    dejaUn[Exercice] = r;
    return r;
  };

  // The time of day is cut off, so all entries of the run carry the same validation date, even
  // past midnight.
  const TDateTime aujourdhui = std::floor(Now());
  const std::string collaborateur = SqlVal().Texte(CodeCollaborateur());
  const std::string piecesVides = PiecesVides();
  const bool web = DossierWebConnecte(true);
  TStringList requetes;
  std::string prefixe, cle;
  int32_t compteurPiece = 0;
  TAttente attente("AttenteValidation");
  attente.SetTexte("Validation des écritures...");
  attente.SetValeurMax(nombre);
  attente.SurTraitement = [&](TAttente* Sender) {
    for (q->First(); !q->Eof(); q->Next()) {
      const int32_t code = q->FieldByName("ECR_CODE").AsInteger();
      const int32_t a = q->FieldByName("ECR_ANNEE").AsInteger();
      const int32_t m = q->FieldByName("ECR_MOIS").AsInteger();
      const std::string journal = q->FieldByName("JNL_CODE").AsString();
      const int32_t nature = q->FieldByName("JNL_NATURE").AsInteger();
      // An entry belongs to N when its whole month ends by the end of N. If N ends on 31 December
      // 2024, December 2024 is in N and January 2025 is in N+1.
      const bool dansN = FinDuMoisValidation(a, m) <= finN;
      int32_t numero = 0;
      if (nature != 0) {
        // When N does not end on a month end, all ordinary entries share the N counter. The order
        // of the query, by journal, month, first day and code, decides who gets which number.
        numero = (dansN || !avecNp1) ? ++compteurN : ++compteurNp1;
      } else {
        // Opening entries do not consume a counter. They get 1 if their exercise had no number 1
        // before the run, and 0 otherwise; several opening entries of one run receive the same
        // number.
        numero = existeUn(dansN ? 0 : 1) ? 0 : 1;
      }
      int ja = 0, jm = 0, jj = 0;
      DecodeDate(aujourdhui, ja, jm, jj);
      requetes.push_back(Format("UPDATE ECRITURE SET ECR_DATE_VAL = DATESERIAL(%d, %d, %d), ECR_COL_VAL = %s, "
                                "ECR_NUM_FEC = \"%d\" WHERE ECR_CODE = %d",
                                ja, jm, jj, collaborateur.c_str(), numero, code));
      // The web copy finds the entry through ECR_CODE_MDB, which holds the local entry code, and
      // takes the date as MySQL text, since DATESERIAL belongs to Jet.
      if (web)
        KELBdd::ExecuterSQL(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(),
                            Format("UPDATE ECRITURE SET ECR_DATE_VAL = %s, ECR_COL_VAL = %s, ECR_NUM_FEC = \"%d\" "
                                   "WHERE ECR_CODE_MDB = %d",
                                   Format("'%4.4d-%2.2d-%2.2d 00:00:00'", ja, jm, jj).c_str(), collaborateur.c_str(),
                                   numero, code));
      const std::string nouvelleCle = journal + "\x1f" + std::to_string(a) + "\x1f" + std::to_string(m);
      // The query sorts by journal, year and month, so each combination forms one unbroken group
      // and its piece counter is read once, at the start. The separator character keeps the parts
      // of the key from running together.
      if (nouvelleCle != cle) {
        cle = nouvelleCle;
        prefixe = PrefixePieceAuto(journal, a, m);
        compteurPiece = DernierCompteurNonValide(prefixe, annee, mois);
      }
      // The counter advances once per entry, even if no line needs a piece. If 12 was the highest
      // suffix in use, the group's first entry is offered 000013.
      const std::string piece = prefixe + Format("%.*d", 6, ++compteurPiece);
      // Only lines without a real piece are filled, and all such lines of an entry share the same
      // number. Pieces typed by the user stay as they are.
      requetes.push_back(Format("UPDATE LIGNE_ECRITURE SET LE_PIECE = %s WHERE (ECR_CODE = %d) AND ((LE_PIECE IS "
                                "NULL) OR (LE_PIECE IN (%s)))",
                                SqlVal().Texte(piece).c_str(), code, piecesVides.c_str()));
      if (Sender != nullptr) Sender->SetPosition(Sender->Position() + 1);
    }
  };
  attente.Executer();
  {
    // The local updates run together in one write block, after the loop has finished reading the
    // query. Terminer is reached only when every one of them went through.
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), false);
    for (const std::string& r : requetes) KELBdd::ExecuterSQL(BaseValidation, r);
    bloc.Terminer();
  }
  int fa = annee, fm = mois;
  Informer(Format("La validation des écritures jusqu'au %2.2d/%2.2d/%4.4d est terminée !", DaysInAMonth(fa, fm), fm, fa));
  return true;
}

// ---- The run -----------------------------------------------------------------------------------------------

TResultatValidation TValidationEcritures::Executer() {
  // Refuse covers everything that stops before the stamping, Decline a stop inside it, and Termine
  // a completed run. The option checks come first, so wrong settings are reported before any long
  // work or change to the data.
  FSauvegardePasFaite = true;
  if (FOptions.Sauvegarder) {
    if (FOptions.ModeSauvegarde == 1) {
      const fs::path dossier = fs::path(FOptions.Repertoire).parent_path();
      if (FOptions.Repertoire.empty() || !fs::is_directory(dossier.empty() ? fs::path(".") : dossier)) {
        Erreur("Le chemin de sauvegarde n'existe pas.");
        return TResultatValidation::Refuse;
      }
    } else if (FOptions.CheminGED.empty()) {
      Erreur("Veuillez renseigner un chemin de classement GED !");
      return TResultatValidation::Refuse;
    }
  }
  if (FOptions.Annee <= 0 || FOptions.Mois < 1 || FOptions.Mois > 12) {
    Erreur("Le format de date n'est pas correct !");
    return TResultatValidation::Refuse;
  }
  // The optional hook runs before the checks, so they see the accounts as the hook leaves them.
  if (SurControleComptes) SurControleComptes();
  if (!PreControles()) return TResultatValidation::Refuse;
  if (!RechercherEcrituresMultiJours()) return TResultatValidation::Refuse;
  if (FOptions.ValiderOD &&
      Question("Cette opération va également inclure les écritures générées par les DAZ. \r\nEtes vous sûr de vouloir "
               "continuer ?") != mrYes)
    return TResultatValidation::Refuse;

  TResultatValidation resultat = TResultatValidation::Refuse;
  bool suite = true;
  if (DossierWebConnecte(true)) {
    // The check of the web copy applies only to a connected dossier; without a registered service
    // it counts as passed.
    const auto& controle = ServicesValidation().ControlerCopieWeb;
    suite = !controle || controle();
  }
  if (suite) {
    try {
      // The backup comes before the split, so it holds the entries as they were before this run
      // changed them. A failed or abandoned backup is turned into an exception to share the single
      // exit below, which logs it and refuses the run.
      if (FOptions.Sauvegarder && !Sauvegarder()) throw EAbort("");
      if (!MultiDevise()) EclaterAuJour();
      SupprimerSautsLigneEcritures(false);
      suite = true;
    } catch (const std::exception& e) {
      KELLog::Ecrire("TValidationEcritures", std::string("Validation interrompue : ") + e.what());
      suite = false;
    }
  }
  if (suite) {
    // Any backup that was wanted has been made by now, so NumeroterEtTamponner must not start
    // another.
    FSauvegardePasFaite = false;
    if (NumeroterEtTamponner()) {
      resultat = TResultatValidation::Termine;
      const auto& publier = ServicesValidation().PublierDossierWeb;
      if (publier) publier(mpValidationEcr, DateDerniereValidation());
      else KELLog::Ecrire("TValidationEcritures", "Publication web (mode 3) : dossier non publié");
    } else {
      // The user answered no to the final question. The day split is already stored by then and
      // stays.
      resultat = TResultatValidation::Decline;
    }
  }
  // Comes after the stamping, so that it works on the final order numbers and dates. It also runs
  // when the web check, the split or the user stopped the run, but not after the early refusals
  // above.
  THachageEcriture(false, 0, 0).CreerHachageEcriture();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableECRITURE()});
  // Only a completed validation is entered in the action log.
  if (resultat == TResultatValidation::Termine) TLogActionsUtilisateurs::AjouterLog(tlcValidationEcr);
  return resultat;
}

}  // namespace kel
