// The information tabs of the revision ledger's advanced mode without windows.
#include "revision/ledger/InfosLigneGL.h"

#include <cctype>
#include <memory>
#include <utility>

#include "accounting/Analytique.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/settings/D_TVAEncais.h"

namespace kel {

namespace {

// Codes holds one code or several separated by ";" that share the same label, as
// "CET;CVAE;DACT;DEGT;PLVA;CFE" does.
struct TLibelleORI {
  const char* Codes;
  const char* Libelle;
};
const TLibelleORI LibellesORI[] = {
    {"AAE", "avoirs à établir"},
    {"AAR", "avoirs non parvenus"},
    {"AARI", "avoirs non parvenus immobilisation"},
    {"FAE", "factures à établir"},
    {"FAR", "factures non parvenues"},
    {"FARI", "factures non parvenues immobilisations"},
    {"SDAC", "sommes dues aux clients"},
    {"SDAF", "sommes dues aux fournisseurs"},
    {"SDAFI", "sommes dues aux fournisseurs immobilisations"},
    {"SDPC", "sommes dues par les clients"},
    {"SDPF", "sommes dues par les fournisseurs"},
    {"SDPFI", "sommes dues par les fournisseurs immobilisations"},
    {"CET;CVAE;DACT;DEGT;PLVA;CFE", "contribution économique territoriale"},
    {"IGEC_NORMALE", "immobilisations"},
};

// Both sides are wrapped in ";" so that only a whole code matches: "AAR" finds "avoirs non
// parvenus" and not the "AARI" entry, and "CVAE" is found inside ";CET;CVAE;DACT;...". The
// comparison is case-sensitive; an unknown code gives an empty text.
std::string LibelleFixeORI(const std::string& Reste) {
  for (const TLibelleORI& l : LibellesORI) {
    const std::string codes = std::string(";") + l.Codes + ";";
    if (!Reste.empty() && codes.find(";" + Reste + ";") != std::string::npos) return l.Libelle;
  }
  return std::string();
}

// An absent date gives an empty text, so a sentence built with it keeps its wording and simply
// shows no date.
std::string DateCourteInfo(const std::optional<TDateTime>& D) { return D ? DateToStr(*D) : std::string(); }

// Binds the parameters (names without the colon) before opening, and hands the open query to the
// caller, who owns it and can test Eof at once.
std::unique_ptr<TKELQuery> RequeteInfo(const std::string& Sql, const std::vector<std::pair<std::string, Variant>>& Parametres) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Sql, false);
  for (const auto& [nom, valeur] : Parametres) q->ParamByName(nom).SetValue(valeur);
  q->Open();
  return q;
}

// These readers turn a null column into an empty text or a zero, so their callers cannot tell a
// null from a stored zero.
std::string TexteInfo(TKELQuery& Q, const char* Champ) { return Q.FieldByName(Champ).IsNull() ? std::string() : Q.FieldByName(Champ).AsString(); }
int32_t EntierInfo(TKELQuery& Q, const char* Champ) { return Q.FieldByName(Champ).IsNull() ? 0 : Q.FieldByName(Champ).AsInteger(); }
Currency MontantInfo(TKELQuery& Q, const char* Champ) {
  return Q.FieldByName(Champ).IsNull() ? Currency() : Currency::DepuisDouble(Q.FieldByName(Champ).AsFloat());
}
// Assembles a date stored as three integer columns. Parts that make no valid date, a null month
// read as 0 for example, give the date 0, whatever the failed call left in d.
TDateTime DatePartiesInfo(TKELQuery& Q, const char* Annee, const char* Mois, const char* Jour) {
  TDateTime d = 0;
  if (!TryEncodeDate(EntierInfo(Q, Annee), EntierInfo(Q, Mois), EntierInfo(Q, Jour), d)) d = 0;
  return d;
}

// With a start position of 0, rfind tests the beginning of the code only and does not search
// further: "41910" begins with "4191", "64191" does not.
bool CommenceInfo(const std::string& Compte, const char* Prefixe) { return Compte.rfind(Prefixe, 0) == 0; }

}  // namespace


// Brings an N line to the common form read by InfosSaisieValidation. This overload alone fills
// DateWeb, from ECR_IVOLTA.
TInfosSaisie InfosSaisieLigne(const TLigneGLN& Ligne) {
  TInfosSaisie i;
  i.DateSaisie = Ligne.ECR_DATE_SAI;
  i.DateValidation = Ligne.ECR_DATE_VAL;
  i.DateWeb = Ligne.ECR_IVOLTA;
  i.ColSaisie = Ligne.ECR_COL_SAI;
  i.ColValidation = Ligne.ECR_COL_VAL;
  i.Reference = Ligne.ECR_REF;
  i.Statut = Ligne.ECR_STATUT;
  return i;
}

// An earlier line carries no web date, so DateWeb keeps its default here and the status or the
// reference has to tell the origin.
TInfosSaisie InfosSaisieLigne(const TLigneGLNM1& Ligne) {
  TInfosSaisie i;
  i.DateSaisie = Ligne.HE_DATE_SAI;
  i.DateValidation = Ligne.HE_DATE_VAL;
  i.ColSaisie = Ligne.HE_COL_SAI;
  i.ColValidation = Ligne.HE_COL_VAL;
  i.Reference = Ligne.HE_REF;
  i.Statut = Ligne.HE_STATUT;
  return i;
}

// Tries the whole text first, in the fixed table and then through LibelleFonction; failing both,
// it tries the part before the first "_", this time with LibelleFonction ahead of the table. The
// whole text must come first because a code may itself contain "_": "IGEC_NORMALE" is a table
// entry, while "IGEC" alone is not. A text starting with "_" has no short part and gives an empty
// label.
std::string LibelleAssistantORI(const std::string& Reste) {
  if (Reste.empty()) return std::string();
  std::string libelle = LibelleFixeORI(Reste);
  if (libelle.empty()) libelle = LibelleFonction(Reste);
  if (!libelle.empty()) return libelle;
  const size_t p = Reste.find('_');
  if (p == std::string::npos || p == 0) return std::string();
  const std::string court = Reste.substr(0, p);
  libelle = LibelleFonction(court);
  return libelle.empty() ? LibelleFixeORI(court) : libelle;
}

// Returns zero to three sentences in a fixed order: entry, validation, origin. Each is left out
// when nothing is known for it.
std::vector<std::string> InfosSaisieValidation(const TInfosSaisie& Infos) {
  std::vector<std::string> lignes;
  // A status outside 0 .. 10 counts as 0, which none of the status tests below matches; the origin
  // can then come only from the reference or the web date.
  const int32_t statut = Infos.Statut < 0 || Infos.Statut > 10 ? 0 : Infos.Statut;
  // Either the date or the collaborator is enough to write the sentence; the one that is absent
  // stays blank in it. Status 10 changes the wording here and adds no origin of its own.
  if (Infos.DateSaisie || !Infos.ColSaisie.empty())
    lignes.push_back(std::string(statut == 10 ? "Ecriture API intégrée le " : "Ecriture saisie le ") + DateCourteInfo(Infos.DateSaisie) +
                     " par \"" + Infos.ColSaisie + "\"");
  if (Infos.DateValidation || !Infos.ColValidation.empty())
    lignes.push_back("Ecriture validée le " + DateCourteInfo(Infos.DateValidation) + " par \"" + Infos.ColValidation + "\"");
  std::string origine;
  // The first match wins, so the order matters: the reference "@JAFO" prevails over any status,
  // and a web date prevails over status 3. The reference prefix "ORI" is looked at only when no
  // earlier test has matched.
  if (Infos.Reference == "@JAFO" || statut == 2) origine = "Ecriture importée depuis JAFO";
  else if (Infos.DateWeb || statut == 5) origine = "Ecriture saisie depuis i-Praxova (i-Capto, i-Volta, )";
  else if (statut == 3) origine = "Ecriture transférée depuis un relevé bancaire";
  else if (statut == 6) origine = "Ecriture saisie depuis la panière";
  else if (statut == 4) origine = "Ecriture importée depuis Praxova";
  else if (statut == 1) origine = "Ecriture importée";
  else if (statut == 7) origine = "Ecriture importée depuis le Robot";
  else if (const size_t p = Infos.Reference.find('_'); p != std::string::npos && Infos.Reference.substr(0, p) == "ORI") {
    // For "ORI_FAE" the underscore is at 3, so the text from 4 on, "FAE", is looked up. Without a
    // label no origin sentence is written.
    const std::string libelle = LibelleAssistantORI(Infos.Reference.substr(p + 1));
    if (!libelle.empty()) origine = "Ecriture générée depuis l'DAZ \"" + libelle + "\"";
  }
  if (!origine.empty()) lignes.push_back(origine);
  return lignes;
}

// Loads the analytical rows of the whole account for the exercise choice of Donnees, not those of
// one entry line; LE_CODE ties each row to its line. Titre is filled only when a single period is
// shown and stays empty for the comparison and the all-earlier view. An empty or non-analytical
// account gives no rows and no query.
std::vector<TLigneAnalytiqueGL> ChargerAnalytiqueGL(const std::string& Compte, const TGrandLivreRevision& Donnees,
                                                    std::string& Titre) {
  Titre.clear();
  std::vector<TLigneAnalytiqueGL> lignes;
  if (Compte.empty() || !CompteAnalytique(Compte)) return lignes;
  // The rows of a query over the current entries' or the history's columns, those outside Debut..Fin left out
  // when Borne.
  struct TColonnes {
    // Column names of one source, so that a single reader serves both the current and the history
    // tables. The initialisers below are positional and all of one type: two names swapped would
    // still compile and fill the wrong fields.
    const char *Ligne, *Code, *N1, *N2, *N3, *Debit, *Credit, *Annee, *Mois, *Jour;
  };
  // Appends to lignes without clearing it, which lets the comparison add the earlier rows after
  // those of N.
  const auto lire = [&](TKELQuery& Q, const TColonnes& C, bool PeriodeN, bool Borne, TDateTime Debut, TDateTime Fin) {
    for (Q.First(); !Q.Eof(); Q.Next()) {
      TLigneAnalytiqueGL l;
      l.LE_CODE = EntierInfo(Q, C.Ligne);
      l.ANA_CODE = EntierInfo(Q, C.Code);
      l.ANA_N1 = TexteInfo(Q, C.N1), l.ANA_N2 = TexteInfo(Q, C.N2), l.ANA_N3 = TexteInfo(Q, C.N3);
      const Currency debit = MontantInfo(Q, C.Debit);
      // The amount is the debit, or the credit when the debit is zero; the side is not kept. Debit
      // 0 and credit 120 give 120.
      l.MONTANT = debit.Brut() != 0 ? debit : MontantInfo(Q, C.Credit);
      l.LE_DATE = DatePartiesInfo(Q, C.Annee, C.Mois, C.Jour);
      // LE_CODE receives codes from two different tables, LE_CODE or HLE_CODE, so this flag is
      // needed to know which grid a row belongs to.
      l.PERIODE_N = PeriodeN;
      // Both bounds are included. A row whose date could not be built has the date 0 and falls
      // before any later Debut.
      if (Borne && (l.LE_DATE < Debut || l.LE_DATE > Fin)) continue;
      lignes.push_back(l);
    }
  };
  const auto lireN = [&] {
    std::unique_ptr<TKELQuery> q = RequeteInfo(
        "SELECT LIGNE_ECRITURE.LE_CODE, ANALYTIQUE.ANA_CODE, ANALYTIQUE.ANA_DEB_ORG, ANALYTIQUE.ANA_CRE_ORG, ANALYTIQUE.ANA_N1, "
        "ANALYTIQUE.ANA_N2, ANALYTIQUE.ANA_N3, ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR FROM (LIGNE_ECRITURE "
        "INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE) INNER JOIN ANALYTIQUE ON LIGNE_ECRITURE.LE_CODE = "
        "ANALYTIQUE.LE_CODE WHERE LIGNE_ECRITURE.CPT_CODE = :CPT_CODE ORDER BY LIGNE_ECRITURE.LE_CODE, ANALYTIQUE.ANA_CODE",
        {{"CPT_CODE", Variant(Compte)}});
    lire(*q,
         {"LE_CODE", "ANA_CODE", "ANA_N1", "ANA_N2", "ANA_N3", "ANA_DEB_ORG", "ANA_CRE_ORG", "ECR_ANNEE", "ECR_MOIS",
          "LE_JOUR"},
         true, false, 0, 0);
  };
  // Exercice 0 reads every earlier exercise, i > 0 keeps N-i. The statement itself reads the
  // account's whole history; the dates are compared row by row in lire, where the three date
  // columns become one date.
  const auto lireAnterieures = [&](int32_t Exercice) {
    std::string sql =
        "SELECT HISTO_LIGNE_ECRITURE.HLE_CODE, HISTO_ANALYTIQUE.HANA_CODE, HISTO_ANALYTIQUE.HANA_DEB_ORG, "
        "HISTO_ANALYTIQUE.HANA_CRE_ORG, HISTO_ANALYTIQUE.HANA_N1, HISTO_ANALYTIQUE.HANA_N2, HISTO_ANALYTIQUE.HANA_N3, "
        "HISTO_ECRITURE.HE_ANNEE, HISTO_ECRITURE.HE_MOIS, HISTO_LIGNE_ECRITURE.HLE_JOUR FROM (HISTO_LIGNE_ECRITURE INNER JOIN "
        "HISTO_ECRITURE ON HISTO_LIGNE_ECRITURE.HE_CODE = HISTO_ECRITURE.HE_CODE) INNER JOIN HISTO_ANALYTIQUE ON "
        "HISTO_LIGNE_ECRITURE.HLE_CODE = HISTO_ANALYTIQUE.HLE_CODE WHERE HISTO_LIGNE_ECRITURE.CPT_CODE = :CPT_CODE ORDER BY "
        "HISTO_LIGNE_ECRITURE.HLE_CODE, HISTO_ANALYTIQUE.HANA_CODE";
    std::unique_ptr<TKELQuery> q = RequeteInfo(sql, {{"CPT_CODE", Variant(Compte)}});
    const TDateTime debut = Exercice > 0 ? DebutExerciceNMoins(Exercice) : 0, fin = Exercice > 0 ? FinExerciceNMoins(Exercice) : 0;
    // Bounded by one exercise's dates when asked.
    lire(*q,
         {"HLE_CODE", "HANA_CODE", "HANA_N1", "HANA_N2", "HANA_N3", "HANA_DEB_ORG", "HANA_CRE_ORG", "HE_ANNEE", "HE_MOIS",
          "HLE_JOUR"},
         false, Exercice > 0, debut, fin);
  };
  const int32_t i = Donnees.IndexExercice;
  // Must be tested before EstTousExAnt, which is also true for a comparison with all earlier
  // exercises and would leave out the N rows.
  if (Donnees.EstComparatif()) {
    lireN();
    // The comparison index already has the meaning lireAnterieures expects: 0 for all earlier
    // exercises, 2 for N-2.
    lireAnterieures(Donnees.IndexAnneeComparaison);
  } else if (Donnees.EstTousExAnt()) {
    lireAnterieures(0);
  } else if (i >= 2) {
    // The exercise choice starts with "N/N+1" and "N+1", so index 2 is N-1 and index 3 is N-2.
    lireAnterieures(i - 1);
    Titre = "Analytique (N-" + std::to_string(i - 1) + ")";
  } else {
    lireN();
    Titre = "Analytique";
  }
  for (TLigneAnalytiqueGL& l : lignes) l.SEC_LIB = LibelleCompletSectionAna(l.ANA_N1, l.ANA_N2, l.ANA_N3, false);
  return lignes;
}

// Due dates hang on LIGNE_ECRITURE, the table behind the N grid, so they are not offered while the
// earlier grid is active.
bool EcheancesGerees(const std::string& Compte, bool GrilleNActive) {
  return GestionEcheancesActive() && GrilleNActive && EstCompteTiers(Compte);
}

// Eof straight after opening means no due date. The temporary query lives until the end of the
// whole expression, so it is still there when Eof is read.
bool LigneAvecEcheances(int32_t LeCode) {
  return !RequeteInfo("SELECT LE_CODE FROM ECHEANCE WHERE LE_CODE = :LE_CODE", {{"LE_CODE", Variant(LeCode)}})->Eof();
}

// Reads the due dates of all the account's current lines in one statement; the sort keeps those of
// one line together, by date.
std::vector<TEcheanceGL> ChargerEcheancesGL(const std::string& Compte) {
  std::vector<TEcheanceGL> echeances;
  std::unique_ptr<TKELQuery> q = RequeteInfo(
      "SELECT ECHEANCE.LE_CODE, ECHEANCE.ECH_CODE, ECHEANCE.ECH_DATE, ECHEANCE.ECH_MONTANT, ECHEANCE.ECH_REGL, "
      "ECHEANCE.ECH_VAL_ECR, ECHEANCE.ECH_BQE_DOSSIER, ECHEANCE.ECH_BQE_TIERS FROM LIGNE_ECRITURE INNER JOIN ECHEANCE ON "
      "LIGNE_ECRITURE.LE_CODE = ECHEANCE.LE_CODE WHERE LIGNE_ECRITURE.CPT_CODE = :CPT_CODE ORDER BY ECHEANCE.LE_CODE, "
      "ECHEANCE.ECH_DATE, ECHEANCE.ECH_CODE",
      {{"CPT_CODE", Variant(Compte)}});
  for (q->First(); !q->Eof(); q->Next()) {
    TEcheanceGL e;
    e.LE_CODE = EntierInfo(*q, "LE_CODE");
    e.ECH_CODE = EntierInfo(*q, "ECH_CODE");
    // A null due date becomes 0, so 0 means "no date" to the reader of the list.
    e.ECH_DATE = q->FieldByName("ECH_DATE").IsNull() ? 0 : q->FieldByName("ECH_DATE").AsDateTime();
    e.ECH_MONTANT = MontantInfo(*q, "ECH_MONTANT");
    e.ECH_REGL = TexteInfo(*q, "ECH_REGL");
    e.ECH_VAL_ECR = EntierInfo(*q, "ECH_VAL_ECR");
    e.ECH_BQE_DOSSIER = EntierInfo(*q, "ECH_BQE_DOSSIER");
    e.ECH_BQE_TIERS = EntierInfo(*q, "ECH_BQE_TIERS");
    echeances.push_back(e);
  }
  return echeances;
}

// Each side depends on its own dossier option: with only the client receipts option on, "C0001"
// qualifies and "F0001" does not.
bool CompteTVAEncaissement(const std::string& Compte) {
  return (SaisieEncaissementsClients() && (CommenceInfo(Compte, "C") || CommenceInfo(Compte, "4191"))) ||
         (SaisieDecaissementsFournisseurs() && (CommenceInfo(Compte, "F") || CommenceInfo(Compte, "4091")));
}

// The VAT rows are read through the current entries, hence the need for a choice that shows N or
// N+1 lines, alone or in the comparison.
bool TVAEncaissementApplicable(const TGrandLivreRevision& Donnees, const std::string& Compte, const std::string& TypeTVA) {
  const bool exerciceN = Donnees.IndexExercice == 0 || Donnees.IndexExercice == 1 || Donnees.EstComparatif();
  return exerciceN && TypeTVA == "E" && CompteTVAEncaissement(Compte);
}

// Both outputs are reset first, so an unknown account gives an empty type, which then fails the
// "E" test of TVAEncaissementApplicable.
void TVACompte(const std::string& Compte, std::string& TypeTVA, bool& IntraComm) {
  TypeTVA.clear();
  IntraComm = false;
  std::unique_ptr<TKELQuery> q =
      RequeteInfo("SELECT CPT_TYPE_TVA, CPT_INTRA_COMM FROM COMPTE WHERE CPT_CODE = :CPT_CODE", {{"CPT_CODE", Variant(Compte)}});
  if (q->Eof()) return;
  TypeTVA = TexteInfo(*q, "CPT_TYPE_TVA");
  IntraComm = !q->FieldByName("CPT_INTRA_COMM").IsNull() && q->FieldByName("CPT_INTRA_COMM").AsBoolean();
}

// Takes the tax out of an amount that includes it: 120 at 20 gives 120 / 1.20 = 100. A zero or
// negative rate, or an intra-community account, returns the amount unchanged.
Currency MontantHTEncaissement(Currency MontantTTC, Currency Taux, bool IntraComm) {
  if (Taux.Brut() <= 0 || IntraComm) return MontantTTC;
  const double ht = MontantTTC.EnDouble() / (1.0 + Taux.EnDouble() / 100.0);
  return KELFormater::ArrondiMonnetaire(ht);
}

std::vector<TTVAEncaisGL> ChargerTVAEncaissementGL(const TGrandLivreRevision& Donnees, const std::string& Compte,
                                                  const std::string& TypeTVA, bool IntraComm) {
  std::vector<TTVAEncaisGL> lignes;
  if (!TVAEncaissementApplicable(Donnees, Compte, TypeTVA)) return lignes;
  TDataModuleTVAEncais taux;
  taux.Rafraichir();
  // Without a VAT type no form labels are loaded, and the operation shows its bare code.
  const bool typeConnu = TypeTVADossier() != TTypeTVA::ttvaNull;
  // Returns the first label beginning with the upper-cased code, or the code as received when none
  // does. The test on haut is needed because an empty prefix would match the first label. The cast
  // to unsigned char is required since toupper is undefined for negative values.
  const auto libelle = [](const std::vector<std::string>& Libelles, const std::string& Code) {
    std::string haut = Code;
    for (char& c : haut) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& l : Libelles)
      if (!haut.empty() && l.rfind(haut, 0) == 0) return l;
    return Code;
  };
  // One reader for both VAT tables, which differ only in their names. These names are literals
  // from the calls below, joined into the statement; the account code goes through a parameter.
  const auto lire = [&](const char* Table, const char* Cle, const char* Op, const char* Mt, const char* DateTaux, int32_t Sens,
                        bool ConvertirCA3) {
    std::vector<std::string> libelles;
    if (typeConnu) ChargerLignesCerfa(Sens, libelles);
    const std::string t = Table;
    std::unique_ptr<TKELQuery> q = RequeteInfo(
        "SELECT " + t + ".LE_CODE, " + t + "." + Cle + ", " + t + "." + Op + ", " + t + ".TVA_CODE, " + t + "." + Mt + ", " + t + "." +
            DateTaux + ", ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR FROM (LIGNE_ECRITURE INNER JOIN ECRITURE ON "
            "LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE) INNER JOIN " + t + " ON LIGNE_ECRITURE.LE_CODE = " + t +
            ".LE_CODE WHERE LIGNE_ECRITURE.CPT_CODE = :CPT_CODE ORDER BY " + t + ".LE_CODE, " + t + "." + Cle,
        {{"CPT_CODE", Variant(Compte)}});
    for (q->First(); !q->Eof(); q->Next()) {
      TTVAEncaisGL l;
      l.LE_CODE = EntierInfo(*q, "LE_CODE");
      // LTE_CODE and LTE_MT also receive the LTD_ columns when the disbursement table is read.
      l.LTE_CODE = EntierInfo(*q, Cle);
      l.LTE_MT = MontantInfo(*q, Mt);
      l.TVA_CODE = TexteInfo(*q, "TVA_CODE");
      std::string op = TexteInfo(*q, Op);
      // The conversion has to come before the label search, which works on the converted code; it
      // concerns receipts in a CA3 dossier only.
      if (ConvertirCA3 && TypeTVADossier() == TTypeTVA::ttvaCA3) op = ConvertirLigneCA3(op);
      l.OPERATION = libelle(libelles, op);
      // The date decides which rate applies: the one stored with the row, else the date of the
      // entry.
      const TDateTime date = q->FieldByName(DateTaux).IsNull() ? DatePartiesInfo(*q, "ECR_ANNEE", "ECR_MOIS", "LE_JOUR")
                                                                : q->FieldByName(DateTaux).AsDateTime();
      // Hides the table name t of the enclosing lambda, which has served its purpose once the
      // statement is built.
      Currency t;
      // An unknown rate counts as 0, so MontantHTEncaissement returns the full amount.
      if (!taux.ChercherTauxTVA(l.TVA_CODE, date, t)) t = Currency();
      l.TVA_TAUX = t;
      l.MT_HT = KELFormater::Nombre(MontantHTEncaissement(l.LTE_MT, t, IntraComm), ktcMonnetaire);
      lignes.push_back(l);
    }
  };
  if (SaisieDecaissementsFournisseurs() && (CommenceInfo(Compte, "F") || CommenceInfo(Compte, "4091")))
    lire("LIGNE_TVA_DECAISSEMENT", "LTD_CODE", "LTD_OP", "LTD_MT", "LTD_DATE_TAUX", 2, false);
  // Not an alternative to the test above: an intra-community "F" account with the supplier option
  // on gets the rows of both tables, disbursements first. A "4091" account gets the disbursement
  // rows only, even when intra-community.
  if ((SaisieEncaissementsClients() && (CommenceInfo(Compte, "C") || CommenceInfo(Compte, "4191"))) ||
      (SaisieDecaissementsFournisseurs() && CommenceInfo(Compte, "F") && IntraComm))
    lire("LIGNE_TVA_ENCAISSEMENT", "LTE_CODE", "LTE_OP", "LTE_MT", "LTE_DATE_TAUX", 1, true);
  return lignes;
}

}  // namespace kel
