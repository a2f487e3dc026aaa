// The loading of the 1327 forms (see Chargement1327CET.h).
#include "yearend/cet/Chargement1327CET.h"

#include <memory>
#include <set>

#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "reports/U_ChargerVRE.h"
#include "yearend/cet/DonneesPlafondVACET.h"
#include "yearend/cet/Formulaires1327CET.h"
#include "yearend/cet/FormulairesCET.h"
#include "yearend/cet/PlafondVACET.h"

namespace kel {

namespace {

// The write groups of this file open their block here and close it with Terminer once their last
// write is done.
TBlocEcriture Bloc1327() { return TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true); }

// Entry 0 is the exercise to compute and entries 1 to 4 are the four before the current one. For
// N-1, entries 0 and 1 are therefore the same period. For the current exercise the period stops at
// the revision date when one is set.
TPeriodes Periodes1327(bool ExerciceN_1) {
  TPeriodes p;
  if (ExerciceN_1)
    p[0] = TPeriode{DebutExerciceNMoins(1), FinExerciceNMoins(1)};
  else
    p[0] = TPeriode{DebutExercice(), DateRevision() != 0 ? DateRevision() : FinExercice()};
  for (int32_t k = 1; k < 5; ++k) p[k] = TPeriode{DebutExerciceNMoins(k), FinExerciceNMoins(k)};
  return p;
}

// The rows of the keys not stored yet, each once, in one write block.
void AjouterCles1327(TMagasinFormulaireCET& Magasin, const std::vector<std::string>& Cles) {
  std::set<std::string> vues;
  std::vector<std::string> nouvelles;
  for (const std::string& c : Cles)
    if (!c.empty() && vues.insert(c).second && !Magasin.Existe(c)) nouvelles.push_back(c);
  // Leaves before a write block is opened for nothing.
  if (nouvelles.empty()) return;
  TBlocEcriture bloc = Bloc1327();
  for (const std::string& c : nouvelles) Magasin.AjouterCle(c);
  bloc.Terminer();
}

}  // namespace

// The codes that Charger1327 copies to the keys of the year. The list is built at the first call
// and the returned reference stays valid afterwards.
const std::vector<std::string>& Composantes1327() {
  static const std::vector<std::string> c = {
      "TP_VTS_MARCH", "TP_PROD_BIENS", "TP_PROD_SERV_TRAVAUX", "TP_PROD_STOCKEE", "TP_PROD_IMMOBIL", "TP_SUBV", "TP_AUT_PDT",
      "TP_TRANSFERT_CH", "TP_REDEV", "TP_PVCES", "TP_ACH_MARCH_BIC", "TP_VAR_STO_MARCH_BIC", "TP_ACH_MAT_APPRO_BIC",
      "TP_VAR_STOCK_APPRO", "TP_AUT_ACHATS", "TP_LOY_REDEV", "TP_CH_DED", "TP_AUT_CH", "TP_ABANDON", "TP_MVCES", "TP_TAXE_CA",
      "TP_DAP", "TP_RECETTE", "TP_GAINS_DIV", "TP_TVA_DED", "TP_ACHATS", "TP_VAR_STOCK", "TP_TRAVAUX", "TP_LOYERS",
      "TP_FRAIS_TRANSPORT", "TP_FRAIS_DIV", "TP_TVA_INCLUS", "TP_TAXECA", "TP_ABCR", "TP_DOTATIONS", "TP_MOINSVALCES",
      "TP_MTFERMAGE", "TP_DEPDED", "TP_RECDIV", "TP_FRAISADM", "TP_PRIMEASS", "TP_DEPREA", "TP_DEPRGE", "TP_DEPGRNP", "TP_DEPMH",
      "TP_CHRECUP", "TP_INDEMEVIC", "TP_DEDSPE", "TP_MTDEDAMORT", "TP_PROV", "TP_72ETAUX", "CR_RES_EXP", "TP_PLUS_VALUES",
      "TP_RENTCREAN", "TP_REFACT_TRF_CH", "TP_VTS_PROD_PS_MDS", "TP_VAR_POS_STK", "TP_TRF_CH", "TP_ACH_BIC",
      "TP_VAR_NEG_STOCK_BIC", "TP_SERV_EXT", "TP_REFACT_TRF_CH1", "TP_REITRA"};
  return c;
}

bool Existe1327CotisMini() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT COUNT(*) FROM CFE_1327 WHERE CFE_CODE LIKE 'KEL%' AND CFE_CODE LIKE '%_COTMINI'");
  // COUNT returns a row even when nothing matches, so the field can be read without testing for
  // the end. The test is on the presence of a key, for whichever year, not on its value.
  return q->Fields()[0]->AsInteger() > 0;
}

std::string QuestionDonnees1327(const std::string& Declaration) {
  return Format("ATTENTION, des données ont été trouvées pour la déclaration %s ! Continuer sans les mettre à jour ? ", Declaration.c_str()) +
         "\n(Oui : ne pas  mettre à jour et continuer, Non : mettre à jour et continuer, Annuler: ne rien faire)";
}

// Loading and preview both build their paths here, so the page shown is the one whose keys were
// loaded. Page "1327SCET1" of 2024 gives "<RepEtat>/2024/1327SCET1.VRE".
std::string FichierPage1327(int32_t Millesime, const std::string& Page) {
  return ParametrageCommun().RepEtat + "/" + std::to_string(Millesime) + "/" + Page + ".VRE";
}

// Works in two stages: when Calculer is set, the groupings named in the page are computed and
// stored under their own codes; then, in both cases, the keys of the page get their rows. Rows
// already stored are kept, so a page can be loaded again.
void ChargerDonnees1327(const std::string& Fichier, bool Calculer, const TDemande1327& D) {
  TMagasinFormulaireCET magasin(Table1327);
  const std::vector<std::string> cles = TMagasinFormulaireCET::ClesPage(Fichier);
  if (Calculer) {
    TGenerationES g;
    g.SansProgression = true;
    g.FNomTable = "TMP_VA_CET";
    g.FMillesime = D.Millesime;
    g.SetPeriodes(Periodes1327(D.ExerciceN_1));
    // The field lines "<head>;<grouping>": a head beginning with "TP_" is no grouping to compute; a code holding "#"
    // is a form key, not a grouping.
    TStringList lignes;
    ListerRubriquesEtat(KELFichier::TrouverSansCasse(Fichier), lignes, false);
    for (const std::string& l : lignes) {
      // "A;B" asks for grouping B. "TP_X;B" is skipped for its head, "A;#_B" for its form key, and
      // a line without a semicolon because nothing is left to compute.
      const size_t pv = l.find(';');
      const std::string tete = pv == std::string::npos ? l : l.substr(0, pv);
      const std::string reste = pv == std::string::npos ? std::string() : l.substr(pv + 1);
      if (tete.compare(0, 3, "TP_") != 0 && !reste.empty() && reste.find('#') == std::string::npos) g.FListeRegroup.push_back(reste);
    }
    // A page without groupings skips the generation but still gets its key rows below.
    if (!g.FListeRegroup.empty()) {
      g.Executer();
      // The rows first, then their values: a server engine holds the statements of a block back, so a write in
      // the block cannot find a row the same block adds.
      std::vector<std::pair<std::string, Currency>> valeurs;
      for (const std::string& c : g.FListeRegroup) {
        const int32_t i = g.FRegroupCalc.IndexOf(c);
        // A grouping missing from the result gets neither a row nor a zero.
        if (i >= 0) valeurs.emplace_back(c, g.FRegroupCalc.Lire(i, 0, cdcDebit));
      }
      AjouterCles1327(magasin, [&] {
        std::vector<std::string> c;
        for (const auto& [code, valeur] : valeurs) c.push_back(code);
        return c;
      }());
      // AjouterCles1327 has closed its own block by now, so the rows can be found by these writes.
      TBlocEcriture bloc = Bloc1327();
      for (const auto& [code, valeur] : valeurs) magasin.EcrireValeur(code, valeur);
      bloc.Terminer();
    }
  }
  std::vector<std::string> remplacees;
  // The "#" of a page key stands for the declaration year: with Annee "2024", "#_DATE" becomes
  // "KEL2024_DATE". The later Ecrire functions build the same prefix, so both must change
  // together.
  for (const std::string& c : cles) remplacees.push_back(StringReplace(c, "#", "KEL" + D.Annee, rfReplaceAll));
  AjouterCles1327(magasin, remplacees);
}

// Opens no write block itself; Charger1327 holds one around the call. Establishments are numbered
// from 1 in the order of their code, and those beyond Maximum are left out.
void EcrireEtablissements1327(const TDemande1327& D, int32_t Maximum) {
  const TMagasinFormulaireCET magasin(Table1327);
  const std::string k = "KEL" + D.Annee;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT CET_POSTAL, CET_NUM_VOIE, CET_NAT_VOIE, CET_HAMEAU, CET_CPLT, CET_SIREN, CET_NIC, CET_PVA_ROLE_N, "
                       "CET_PVA_ROLE_N_1 FROM CET_ETABLISSEMENT ORDER BY CET_CODE_ETAB");
  int32_t i = 0;
  for (q->First(); !q->Eof() && i < Maximum; q->Next()) {
    ++i;
    const auto t = [&](const char* C) { return q->FieldByName(C).AsString(); };
    // The amount is a total that does not depend on the establishment, so it goes on the first one
    // alone. Without any establishment it is not written.
    if (i == 1)
      magasin.EcrireValeur(Format("%s_MT_DEGREV_ENT%d", k.c_str(), i),
                           TotalJustificationsPlafondVA(ColonnePlafondVA("CPV_REDUC_CFE", D.AnneeN)));
    // The department is the first two characters of the postal code, "75008" giving "75". An empty
    // code gives an empty text without an error.
    magasin.EcrireTexte(Format("%s_CODE_DPT%d", k.c_str(), i), t("CET_POSTAL").substr(0, 2));
    magasin.EcrireTexte(Format("%s_ADR%d", k.c_str(), i), Adresse1327(t("CET_NUM_VOIE"), t("CET_NAT_VOIE"), t("CET_HAMEAU"), t("CET_CPLT")));
    magasin.EcrireTexte(Format("%s_SIRET%d", k.c_str(), i), Siret1327(t("CET_SIREN"), t("CET_NIC")));
    const TField& role = q->FieldByName(D.AnneeN ? "CET_PVA_ROLE_N" : "CET_PVA_ROLE_N_1");
    // A null amount is written as 0, so a figure left by an earlier loading does not remain.
    magasin.EcrireValeur(Format("%s_MT_COTIS%d", k.c_str(), i), role.IsNull() ? Currency() : role.AsCurrency());
  }
}

// Opens its own write block, which is why Charger1327 calls it after closing the one for the
// figures.
void EcrireCabinet1327(const std::string& Annee) {
  const TMagasinFormulaireCET magasin(Table1327);
  const std::string k = "KEL" + Annee;
  TBlocEcriture bloc = Bloc1327();
  {
    std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT * FROM CABINET WHERE CAB_CODE = :CAB", false);
    c->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
    c->Open();
    c->First();
    // Without a firm record the name, address, telephone and e-mail keep what the store held; the
    // date and the town are still handled below.
    if (!c->Eof()) {
      magasin.EcrireTexte(k + "_NOM_DECLARATION", c->FieldByName("CAB_RS").AsString());
      std::string adresse;
      for (const char* col : {"CAB_NUM_VOIE", "CAB_NAT_VOIE", "CAB_HAMEAU", "CAB_CPLT", "CAB_POSTAL", "CAB_BUREAU"}) {
        const std::string v = Trim(c->FieldByName(col).AsString());
        // Blank parts are skipped so that no double space appears: "12", "" and "rue Haute" give
        // "12 rue Haute".
        if (!v.empty()) adresse += (adresse.empty() ? "" : " ") + v;
      }
      magasin.EcrireTexte(k + "_ADR_DECLARATION", adresse);
      magasin.EcrireTexte(k + "_TEL_DECLARATION", c->FieldByName("CAB_TEL").AsString());
      magasin.EcrireTexte(k + "_EMAIL", c->FieldByName("CAB_ADR_EMAIL").AsString());
    }
  }
  // The day of the loading, not a date of the exercise.
  magasin.EcrireTexte(k + "_DATE", DateToStr(Now()));
  {
    std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_BUREAU FROM DOSSIER WHERE CAB_CODE = :CAB AND DOS_CODE = :DOS", false);
    d->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
    d->ParamByName("DOS").SetAsString(CodeDossierEnCours());
    d->Open();
    d->First();
    // The town comes from the dossier record, whereas the address above comes from the firm's.
    if (!d->Eof()) magasin.EcrireTexte(k + "_VILLE", d->FieldByName("DOS_BUREAU").AsString());
  }
  bloc.Terminer();
}

// The pages are loaded first in both branches because they create the rows that the following
// steps fill.
void Charger1327(const TDemande1327& D) {
  const TMagasinFormulaireCET magasin(Table1327);
  const std::string k = "KEL" + D.Annee;
  if (!D.CET) {
    // These pages are loaded without computing, and this branch writes no component, CVAE total or
    // exercise dates.
    for (const char* p : {"1327SCET1", "1327SCET2", "1327SCET3"}) ChargerDonnees1327(FichierPage1327(D.Millesime, p), false, D);
    {
      TBlocEcriture bloc = Bloc1327();
      EcrireEtablissements1327(D, MaximumEtablissements1327(false));
      bloc.Terminer();
    }
    EcrireCabinet1327(D.Annee);
    return;
  }
  for (const auto& [page, calcul] : PagesChargement1327CET(D.Millesime)) ChargerDonnees1327(FichierPage1327(D.Millesime, page), calcul, D);
  {
    TBlocEcriture bloc = Bloc1327();
    for (const std::string& c : Composantes1327())
      if (magasin.Existe(c)) magasin.EcrireValeur(k + "_" + c, magasin.LireValeur(c));
    EcrireEtablissements1327(D, MaximumEtablissements1327(true));
    magasin.EcrireValeur(k + "_MT_CVAE", D.TotalCVAE);
    magasin.EcrireValeur(k + "_MT_COTIS_MINI_CFE", D.CotisationMini);
    magasin.EcrireValeur(k + "_CADRE_D", D.VADouzeMois);
    const std::string mois = CodeMoisExercice1327(PlanReferenceDossier(), D.Annee);
    // The key for the month count depends on the dossier's reference plan; with no code or no row
    // for it, the count is left out.
    if (!mois.empty() && magasin.Existe(mois)) magasin.EcrireValeur(mois, Currency::DepuisEntier(D.MoisVA));
    magasin.EcrireTexte(k + "_DATE_DEB", DateToStr(D.ExerciceN_1 ? DebutExerciceNMoins(1) : DebutExercice()));
    // The end of the whole exercise is written, even when Periodes1327 stopped the computation at
    // an earlier revision date.
    magasin.EcrireTexte(k + "_DATE_FIN", DateToStr(D.ExerciceN_1 ? FinExerciceNMoins(1) : FinExercice()));
    bloc.Terminer();
  }
  EcrireCabinet1327(D.Annee);
}

// Builds page names and descriptors of the form "path;database;table" without reading or writing
// the store. The values must therefore have been put there by Charger1327 beforehand.
std::vector<std::pair<std::string, std::string>> Apercu1327(const TDemande1327& D) {
  std::vector<std::pair<std::string, std::string>> pages;
  // The CET pages have their own list for the preview, separate from the one Charger1327 loads, so
  // a new page has to be considered in both.
  const std::vector<std::string> ordre =
      D.CET ? PagesApercu1327CET(D.Millesime) : std::vector<std::string>{"1327SCET1", "1327SCET2", "1327SCET3"};
  for (const std::string& p : ordre) pages.emplace_back(p, FichierPage1327(D.Millesime, p) + ";DB_D_REVISION;" + Table1327);
  return pages;
}

}  // namespace kel
