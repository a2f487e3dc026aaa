// The tax credits and reductions (see CreditsImpotIS.h).
#include "yearend/corporatetax/tax/CreditsImpotIS.h"

#include <cmath>
#include <memory>

#include "accounting/ValeursRevision.h"
#include "booklet/FichierDetail.h"
#include "booklet/SelectionsModele.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/LiaisonExcel.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"
#include "yearend/corporatetax/tax/CalculIS.h"
#include "yearend/corporatetax/tax/EcritureIS.h"

namespace kel {

namespace {

// A page whose fields are stored in the credits table; the empty third member marks it as a main
// page, which NomPageCreditIS then names from its file.
TPageCreditIS P(const std::string& Fichier) { return {Fichier, TableCreditsIS, ""}; }
// A detail page, tied to a state code: NomPageCreditIS takes its name from the label of that
// state, so Etat must be one LibelleEtat knows.
TPageCreditIS D(const std::string& Fichier, const std::string& Etat) { return {Fichier, TableDetailCreditsIS, Etat}; }

// The separator depends on what has been joined so far, so empty leading parts add no blank; Trim
// drops the one an empty last part leaves. {"", "DUPONT", ""} gives "DUPONT".
std::string JoindreIdentite(std::initializer_list<std::string> Parties) {
  std::string r;
  for (const std::string& p : Parties) r += (r.empty() ? "" : " ") + p;
  return Trim(r);
}

// The identity columns of a dossier of the commons.
struct TIdentiteIS {
  // Trouve tells a missing dossier from one whose columns are empty: both callers stop on it
  // before writing anything.
  bool Trouve = false, NonIntegre = false;
  std::string Nom, Adresse, Postal, Bureau, Siren, Nic;
};

// Reads one row by firm and dossier code. When there is none, the result keeps its defaults with
// Trouve false.
TIdentiteIS LireIdentiteIS(const std::string& Cabinet, const std::string& Dossier) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN",
      "SELECT DOS_TITRE, DOS_RS, DOS_PRENOM, DOS_NUM_VOIE, DOS_NAT_VOIE, DOS_CPLT, DOS_POSTAL, DOS_BUREAU, DOS_SIREN, "
      "DOS_NIC, DOS_GRP_NON_INTEGRE_FISC FROM DOSSIER WHERE CAB_CODE = :CAB AND DOS_CODE = :DOS",
      false);
  q->ParamByName("CAB").SetAsString(Cabinet);
  q->ParamByName("DOS").SetAsString(Dossier);
  q->Open();
  TIdentiteIS r;
  if (q->Eof()) return r;
  const auto c = [&q](const char* N) { return q->FieldByName(N).AsString(); };
  r.Trouve = true;
  // A null column counts as integrated, so only an explicit true makes RenseignerMereIS give up.
  r.NonIntegre = !q->FieldByName("DOS_GRP_NON_INTEGRE_FISC").IsNull() && q->FieldByName("DOS_GRP_NON_INTEGRE_FISC").AsBoolean();
  r.Nom = JoindreIdentite({c("DOS_TITRE"), c("DOS_RS"), c("DOS_PRENOM")});
  // A street number 0 is the column's default, not a number.
  std::string numero = Trim(c("DOS_NUM_VOIE"));
  if (numero == "0") numero.clear();
  r.Adresse = JoindreIdentite({numero, c("DOS_NAT_VOIE"), c("DOS_CPLT")});
  r.Postal = c("DOS_POSTAL");
  r.Bureau = c("DOS_BUREAU");
  r.Siren = c("DOS_SIREN");
  r.Nic = c("DOS_NIC");
  return r;
}

// Existe separates a missing row from a row with an empty label, as both return an empty string.
// Mois is the EC_MOIS key, 0 for the exercise end (see MoisPeriodeIS).
std::string LireLibelleEC(const std::string& CodeEC, int32_t Mois, bool& Existe) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = :CODE AND EC_MOIS = :MOIS", false);
  q->ParamByName("CODE").SetAsString(CodeEC);
  q->ParamByName("MOIS").SetAsInteger(Mois);
  q->Open();
  Existe = !q->Eof();
  return Existe ? q->FieldByName("EC_LIB").AsString() : std::string();
}

void SupprimerLigneEC(const std::string& CodeEC, int32_t Mois) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE = :CODE AND EC_MOIS = :MOIS", false);
  q->ParamByName("CODE").SetAsString(CodeEC);
  q->ParamByName("MOIS").SetAsInteger(Mois);
  q->ExecSQL();
  // The DELETE runs in a query of its own, so the data module's table is refreshed afterwards to
  // stop showing the deleted row.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
}

// The label of Code in a table of labels of the booklet base; Existe false when the table or the code is missing.
std::string LibelleTableEDI(const std::string& Table, const std::string& Code, bool& Existe) {
  // Set before the table test, so that the early return also reports a missing label. The table
  // name is joined into the SQL because a parameter can't stand for one; the code is bound.
  Existe = false;
  if (!KELBdd::ExisteTable("DB_C_PLAQVR", Table)) return {};
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_PLAQVR", "SELECT EDI_LIB FROM " + Table + " WHERE EDI_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsString(Code);
  q->Open();
  Existe = !q->Eof();
  return Existe ? q->FieldByName("EDI_LIB").AsString() : std::string();
}

}  // namespace

// Builds the description of a form: title, associated state and pages in order. The page list
// depends on the vintage for 2079FCE and the 2069A annexes, and on MereGroupe for the annexes,
// 2079CICE and 2039SD.
TFormulaireCreditIS FormulaireCreditIS(TCreditIS Credit, const std::string& Millesime, bool MereGroupe) {
  // A text comparison, which follows the order of years as long as the vintage has four digits:
  // "2022" sorts before "2023". An empty vintage gets the earlier pages.
  const bool depuis2023 = Millesime >= "2023";
  TFormulaireCreditIS f;
  // True unless a case resets it: the 2069A annexes, 2066 and 2039SD do, and 2079CICE for a
  // group's parent.
  f.FixeEtatRecup = true;
  switch (Credit) {
    case TCreditIS::cr2079FCE:
      f.Titre = "Crédit d'impôt formation dirigeant 2079FCE";
      f.EtatRecup = TEtatAssocie::ea2079FCE;
      if (!depuis2023)
        f.Pages = {P("2079FCE1-1.vre"), P("2079FCE2-1.vre"), D("2079FCE2_DET1-1.vre", "C2079FCE2_DET1"),
                   D("2079FCE2_DET2-1.vre", "C2079FCE2_DET2")};
      else
        f.Pages = {P("2079FCE1-1.vre"), P("2079FCE2-1.vre"), P("2079FCE3-1.vre"), P("2079FCE4-1.vre"),
                   D("2079FCE2_DET1-1.vre", "C2079FCE2_DET1"), D("2079FCE2_DET3-1.vre", "C2079FCE2_DET3"),
                   D("2079FCE2_DET2-1.vre", "C2079FCE2_DET2")};
      break;
    case TCreditIS::cr2069FA:
      f.Titre = "Crédit impôt famille 2069FA";
      f.EtatRecup = TEtatAssocie::ea2069FA;
      f.Pages = {P("2069FA1-1.vre"), P("2069FA2-1.vre"), D("2069FA2_DET1-1.vre", "C2069FA2_DET1"), D("2069FA2_DET2-1.vre", "C2069FA2_DET2")};
      break;
    case TCreditIS::cr2069A:
      f.Titre = "Crédit d'impôt recherche 2069A";
      f.EtatRecup = TEtatAssocie::ea2069A;
      f.IdentiteFiliale = true;
      // Gives 2069A1-1.vre to 2069A6-1.vre; the two detail pages come after them.
      for (int i = 1; i <= 6; ++i) f.Pages.push_back(P("2069A" + std::to_string(i) + "-1.vre"));
      f.Pages.push_back(D("2069A4_DET1-1.vre", "C2069A4_DET1"));
      f.Pages.push_back(D("2069A4_DET2-1.vre", "C2069A4_DET2"));
      break;
    case TCreditIS::cr2069AAnnexes: {
      f.Titre = "Crédit d'impôt recherche 2069A1-2069A2-2069A3";
      f.FixeEtatRecup = false;
      // The parent's pages differ by one letter in the file name: "2069A1%sP1-1.vre" gives
      // 2069A1MP1-1.vre for a parent and 2069A1P1-1.vre otherwise.
      const std::string m = MereGroupe ? "M" : "";
      for (const char* p : {"2069A1%sP1-1.vre", "2069A1%sP2-1.vre", "2069A1%sP3-1.vre", "2069A2%sP1-1.vre", "2069A2%sP2-1.vre"})
        f.Pages.push_back(P(Format(p, m)));
      // The 2069A3 pages are added from 2023 on; before that the form has the five pages above.
      if (depuis2023)
        for (const char* p : {"2069A3%sP1-1.vre", "2069A3%sP2-1.vre"}) f.Pages.push_back(P(Format(p, m)));
      break;
    }
    case TCreditIS::cr2079ART:
      f.Titre = "Crédit d'impôt métier d'art 2079ART";
      f.EtatRecup = TEtatAssocie::ea2079ART;
      f.IdentiteFiliale = true;
      f.Pages = {P("2079ART1-1.VRE"), P("2079ART2-1.VRE"), D("2079ART2_DET1-1.VRE", "C2079ART2_DET1"), D("2079ART2_DET2-1.vre", "C2079ART2_DET2")};
      break;
    case TCreditIS::cr2069D:
      f.Titre = "Crédit impôt investissement en Corse 2069D";
      f.EtatRecup = TEtatAssocie::ea2069D;
      f.IdentiteFiliale = true;
      f.Pages = {P("2069D1-1.VRE"), P("2069D2-1.VRE"), D("2069D2_DET1-1.vre", "C2069DSD_DET1")};
      break;
    case TCreditIS::cr2069M:
      f.Titre = "Réduction d'impôt mécénat 2069M";
      f.EtatRecup = TEtatAssocie::ea2069M;
      f.Pages = {P("2069M1-1.vre"), P("2069M2-1.vre"), D("2069M2_DET1-1.vre", "C2069M2_DET1"), P("2069M3-1.vre")};
      break;
    case TCreditIS::cr2079CICE:
      f.Titre = "Crédit d'impôt compétitivité emploi 2079CICE";
      f.FixeEtatRecup = !MereGroupe;
      f.EtatRecup = TEtatAssocie::ea2079CICE;
      if (MereGroupe)
        f.Pages = {P("2079CICEM1-1.vre"), P("2079CICEM2-1.vre"), P("2079CICEM3-1.vre"),
                   D("2079CICEM1_DET1-1.vre", "C2079CICEM1_DET1"), D("2079CICEM2_DET1-1.vre", "C2079CICEM2_DET1")};
      else
        f.Pages = {P("2079CICE1-1.vre"), P("2079CICE2-1.vre"), P("2079CICE3-1.vre"),
                   D("2079CICE1_DET1-1.vre", "C2079CICE1_DET1"), D("2079CICE2_DET1-1.vre", "C2079CICE2_DET1")};
      break;
    case TCreditIS::cr2066:
      f.Titre = "Crédit d'impôt sur les valeurs mobilières 2066";
      f.FixeEtatRecup = false;
      f.Pages = {P("2066M1-1.vre"), P("2066M2-1.vre"), P("2066M3-1.vre")};
      break;
    case TCreditIS::cr2039SD:
      f.Titre = "Report en arrière des déficits 2039SD";
      f.FixeEtatRecup = false;
      // The vector type is spelled out on both sides because a conditional expression can't choose
      // between two bare braced lists.
      f.Pages = MereGroupe ? std::vector<TPageCreditIS>{P("2039M1-1.vre"), P("2039M2-1.vre")}
                           : std::vector<TPageCreditIS>{P("20391-1.vre"), P("20392-1.vre")};
      break;
  }
  return f;
}

// The vintage is compared as a number here: 2019 gives the single main page, 2020 adds the detail
// page, and a text that is not a number keeps the main page alone. The main page has its own
// table, hence no call to P.
TFormulaireCreditIS Formulaire2069RCI(const std::string& Millesime) {
  TFormulaireCreditIS f;
  f.Titre = "Réduction et crédit d'impôt 2069RCI";
  f.Pages = {{"2069RCI-1.vre", Table2069RCI, ""}};
  int32_t annee = 0;
  if (TryStrToInt(Millesime, annee) && annee >= 2020) f.Pages.push_back(D("2069RCI_DET1-1.VRE", "C2069RCI_DET1"));
  return f;
}

// LibelleEtat answers "?" for a code it does not know; this turns that answer into an exception,
// so the mark never reaches a page name.
std::string LibelleEtatDetailIS(const std::string& Code) {
  const std::string libelle = LibelleEtat(Code);
  if (libelle == "?") throw EGestion(Format("Code état non trouvé : (%s)", Code));
  return libelle;
}

// A detail page takes the label of its state, and throws if the state is unknown. A main page
// takes its file name up to the last dot: "2069M1-1.vre" gives "2069M1-1".
std::string NomPageCreditIS(const TPageCreditIS& Page) {
  if (!Page.EtatDetail.empty()) return LibelleEtatDetailIS(Page.EtatDetail);
  const size_t point = Page.Fichier.rfind('.');
  return point == std::string::npos ? Page.Fichier : Page.Fichier.substr(0, point);
}

void EcrireLibelleGroupementIS(const std::string& Code, const std::string& Libelle, int32_t Mois) {
  EcrireLibelleExtraComptable(CodeStatRegroupement(Code), Libelle, Mois);
}

// The month under which extra-accounting values are stored: 0 for an empty date or the exercise
// end, otherwise the calendar month. With an exercise ending on 31/12, 30/06 gives 6 and 31/12
// gives 0. The floor drops the time of day, which would otherwise make the same day look
// different.
int32_t MoisPeriodeIS(TDateTime Fin) {
  if (Fin == 0 || std::floor(Fin) == std::floor(FinExercice())) return 0;
  int a = 0, m = 0, j = 0;
  DecodeDate(Fin, a, m, j);
  return m;
}

// Copies the current dossier's own identity into the subsidiary fields, for a parent as well as a
// subsidiary, at the month of the revision date. It rewrites the fields at each call, unlike
// RenseignerMereIS, so a value typed there is replaced.
void RenseignerFilialeIS() {
  if (!EstMereGroupe() && !EstFilialeGroupe()) return;
  const int32_t mois = MoisPeriodeIS(DateRevision());
  const TIdentiteIS d = LireIdentiteIS(CodeCabinetEnCours(), CodeDossierEnCours());
  if (!d.Trouve) return;
  EcrireLibelleGroupementIS("2069_FILLEFJ", "AUTR", mois);
  EcrireLibelleGroupementIS("2069_FILLEDEN", d.Nom, mois);
  EcrireLibelleGroupementIS("2069_FILLEADR", d.Adresse, mois);
  EcrireLibelleGroupementIS("2069_FILLECP", d.Postal, mois);
  EcrireLibelleGroupementIS("2069_FILLEVIL", d.Bureau, mois);
  EcrireLibelleGroupementIS("2069_FILLESIREN", d.Siren, mois);
}

// Copies the parent's identity into the parent fields and returns true only when it has written
// them, so a caller can tell whether stored values changed.
bool RenseignerMereIS(TDateTime FinPeriode) {
  if (!EstMereGroupe() && !EstFilialeGroupe()) return false;
  const int32_t mois = MoisPeriodeIS(FinPeriode);
  bool existe = false;
  const std::string stocke = LireLibelleEC(CodeStatRegroupement("2079_MEREDEN"), mois, existe);
  // A parent is its own reference; a subsidiary names its parent in DOS_GRP_MERE. Either way the
  // dossier is looked up under the current firm's code.
  const std::string mere = EstMereGroupe() ? CodeDossierEnCours() : Trim(DataModuleBDDCommun().EnregDossier().DOS_GRP_MERE);
  const TIdentiteIS d = LireIdentiteIS(CodeCabinetEnCours(), mere);
  // The stored name alone decides whether to write: if it matches, the address and numbers are
  // left as they are. A parent not found, or marked as not integrated, also leaves the fields
  // untouched.
  if (!d.Trouve || d.NonIntegre || Trim(d.Nom) == Trim(stocke)) return false;
  EcrireLibelleGroupementIS("2079_MEREFJ", "AUTR", mois);
  EcrireLibelleGroupementIS("2079_MEREDEN", d.Nom, mois);
  EcrireLibelleGroupementIS("2079_MEREADR", d.Adresse, mois);
  EcrireLibelleGroupementIS("2079_MERECP", d.Postal, mois);
  EcrireLibelleGroupementIS("2079_MEREVIL", d.Bureau, mois);
  // A SIRET is the SIREN (9 digits) followed by the NIC (5 digits); the 2058PAP field below takes
  // the SIREN alone.
  EcrireLibelleGroupementIS("2079_MERESIRET", d.Siren + d.Nic, mois);
  EcrireLibelleGroupementIS("BIC_2058PAP_SIREN", d.Siren, mois);
  return true;
}

// Stores a field typed in a form. The grouping Cle is looked up in the temporary table to find its
// extra-accounting code, so the table must have been computed first; ChampFusion then chooses
// between Texte and Nombre.
void EnregistrerChampCreditIS(const std::string& Table, const std::string& Cle, const std::string& ChampFusion,
                              const std::string& Texte, Currency Nombre, TDateTime FinPeriode) {
  bool trouve = false;
  std::string code;
  // A missing table is treated like a missing grouping: trouve stays false and the exception below
  // is raised, instead of an SQL error.
  if (KELBdd::ExisteTable("DB_TEMP", Table)) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_TEMP", "SELECT EXTRA_COMPTABLE FROM " + Table + " WHERE REG_CODE = :CODE", false);
    q->ParamByName("CODE").SetAsString(Cle);
    q->Open();
    trouve = !q->Eof();
    if (trouve) code = Trim(q->FieldByName("EXTRA_COMPTABLE").AsString());
  }
  if (!trouve) throw EGestion(Format("Regroupement \"%s\" non calculé !", Cle));
  // A grouping that exists without an extra-accounting code has nowhere to store the input, so it
  // is ignored without an error.
  if (code.empty()) return;
  const int32_t mois = MoisPeriodeIS(FinPeriode);
  // The comparison ignores case; any other field name is stored as a number.
  if (UpperCase(ChampFusion) == "TEXTE")
    EcrireLibelleExtraComptable(code, Texte, mois);
  else
    EcrireValeurExtraComptableMois(code, 0, false, mois, Nombre);
}

// Reads a computed grouping. A missing table or row gives zero whatever VideSiZero says, because
// those returns come before it is tested.
Currency MontantRegroupementIS(const std::string& Table, const std::string& Code, bool VideSiZero) {
  if (!KELBdd::ExisteTable("DB_TEMP", Table)) return Currency();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", "SELECT N FROM " + Table + " WHERE REG_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsString(Code);
  q->Open();
  if (q->Eof()) return Currency();
  const Currency n = q->FieldByName("N").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("N").AsFloat());
  // This branch keeps the cents and turns zero into an empty amount; the other one rounds to the
  // euro and keeps zero. 12,40 gives 12,40 here and 12 below.
  if (VideSiZero) return n == Currency() ? MontantNonRenseigne : n;
  return ArrondirEuroIS(n);
}

// The entries a form can generate, one definition each. Codes must keep three letters:
// EcrireDetailCerfaIS compares exactly the first three characters of a line with them. The 2069A
// annexes and 2066 give an empty list.
std::vector<TDefinitionCreditIS> DefinitionsCreditIS(TCreditIS Credit, const std::string& Millesime) {
  switch (Credit) {
    case TCreditIS::cr2079FCE:
      return {{"FOR", "ORI_RGIS_CFD", "CPT_CRED_FORM_DIR", "Crédit d'impôt formation dirigeant", "2079FCE_TCICG", "2079FCE_TCIGAEC", {2, 3}}};
    case TCreditIS::cr2069FA:
      return {{"FAM", "ORI_RGIS_CIF", "CPT_CRED_IMP_FAM", "Crédit impôt famille", "CRED_IM_FAM", "", {2, 4}}};
    case TCreditIS::cr2069A: {
      std::vector<TDefinitionCreditIS> r = {{"CIR", "ORI_RGIS_CIR", "CPT_CRED_IMP_RECH", "Crédit d'impôt recherche", "2069A_85", "", {1, 4}}};
      // Both research credits post to the same account column but have their own reference and
      // code, so that each entry can be found, replaced or deleted without touching the other.
      if (Millesime >= "2023")
        r.push_back({"CRC", "ORI_RGIS_CRC", "CPT_CRED_IMP_RECH", "Crédit d'impôt recherche collaborative", "2069ACRC_91", "", {1, 4}});
      return r;
    }
    case TCreditIS::cr2079ART:
      return {{"ART", "ORI_RGIS_ART", "CPT_CRED_ART", "Crédit d'impôt métier d'art", "2079ART_CIN", "", {1, 4}}};
    case TCreditIS::cr2069D:
      return {{"COR", "ORI_RGIS_COR", "CPT_CRED_INV_CORSE", "Crédit d'impôt pour investissement en Corse", "T69DM06", "T69DM12", {1, 4}}};
    case TCreditIS::cr2069M:
      return {{"MEC", "ORI_RGIS_RIM", "CPT_REDUC_MEC", "Réduction d'impôt mécénat", "2069M_16", "", {1, 3}}};
    case TCreditIS::cr2079CICE:
      return {{"CIC", "ORI_RGIS_CCE", "CPT_CRED_COMP_EMP", "Crédit d'impôt compétitivité emploi", "2079CICE_MTCICE", "", {1, 3}}};
    case TCreditIS::cr2039SD:
      return {{"RAD", "ORI_RGIS_RAD", "CPT_REP_ARR_DEF", "Report en arrière des déficits", "039_TOTCRE", "", {}}};
    case TCreditIS::cr2069AAnnexes:
    case TCreditIS::cr2066:
      break;
  }
  return {};
}

// The fallback grouping is read only when the first one comes to zero after rounding, so 0,40 in
// the first also leads to it. Just 2079FCE and 2069D define one.
Currency MontantCreditIS(const TDefinitionCreditIS& Definition) {
  Currency m = MontantRegroupementIS(TableCreditsIS, Definition.Regroupement, false);
  if (m == Currency() && !Definition.RegroupementSecours.empty())
    m = MontantRegroupementIS(TableCreditsIS, Definition.RegroupementSecours, false);
  return m;
}

// Fills the assistant with the two-line entry of a credit. On a refusal it returns false with the
// message in Refus and leaves Gen untouched; both checks come first because the date is split and
// the journal used below.
bool PreparerEcritureCreditIS(TGenererEcritureAssistant& Gen, const TDefinitionCreditIS& Definition, Currency Montant,
                              bool AvecReport, std::string& Refus) {
  Refus.clear();
  if (DateRevision() == 0) Refus = "La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !";
  else if (Trim(JournalRevision()).empty())
    Refus = "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !";
  if (!Refus.empty()) return false;
  // An empty amount becomes zero before rounding, so the marker value never enters the entry. Zero
  // is not refused: the entry is prepared with two zero lines.
  const Currency m = ArrondirEuroIS(Montant == MontantNonRenseigne ? Currency() : Montant);
  int an = 0, mois = 0, jour = 0;
  DecodeDate(DateRevision(), an, mois, jour);
  Gen.MultiEcriture = false;
  Gen.InitEcriture(an, mois, MonnaieDossier(), JournalRevision(), false, Definition.Reference);
  // The two lines carry the same m on opposite sides, so the entry balances: this one on the
  // credit's own account, the next on that of CPT_IMP_BEN.
  Gen.AjouterLigne(jour, "", Definition.Libelle, Currency(), m, CompteCalculImpot(Definition.ColonneCompte), "", 0, "", "", -1);
  Gen.AjouterLigne(jour, "", Definition.Libelle, m, Currency(), CompteCalculImpot("CPT_IMP_BEN"), "", 0, "", "", -1);
  // Links the assistant to an entry already bearing this reference. A negative number means there
  // is none, as SupprimerEcrituresCreditIS tests.
  Gen.NumeroEcritureEuro = ChercherEcritureParReference(Definition.Reference, true);
  Gen.SousTitre.clear();
  Gen.SetFctCode("RGIS");
  Gen.SetCodeORI(coGestionIS);
  if (AvecReport) Gen._AjouterExtraComptable("SZI", 0, m, "Créance report arrière déficit");
  return true;
}

// Having no entry with this reference counts as success, so deleting twice returns true both
// times.
bool SupprimerEcrituresCreditIS(const std::string& Reference) {
  if (ChercherEcritureParReference(Reference, true) < 0) return true;
  return SupprimerEcrituresReference(Reference, false, true, false);
}

// Builds the path of the detail file, such as 2033B_DET2-1_2023.det for 2033B and vintage 2023,
// adding the slash only if the folder lacks it. The search ignores the case of the name.
std::string FichierDetailCerfaIS(const std::string& Cerfa) {
  std::string repertoire = RepDossierCompta();
  if (!repertoire.empty() && repertoire.back() != '/') repertoire += '/';
  return KELFichier::TrouverSansCasse(repertoire + Cerfa + "_DET2-1_" + MillesimeCerfaIS() + ".det");
}

// Rewrites the detail file with this credit's line replaced, then stores the new total in the
// matching field. With CIR 500 and FAM 200 on file, a CIR of 600 keeps FAM, appends CIR 600 and
// stores 800. An empty or zero amount removes the credit's line.
void EcrireDetailCerfaIS(const std::string& Fichier, const std::string& Bouton, const std::string& Cerfa,
                         Currency Montant, const std::string& Libelle, const std::string& Code) {
  TFichierDetail ancien;
  if (KELFichier::Existe(Fichier)) ancien = LireFichierDetail(Fichier);
  TFichierDetail f;
  // The encoding of the existing file is kept, so rewriting does not change how its lines are
  // stored.
  f.Encodage = ancien.Encodage;
  f.Lignes.push_back(Format("Merci d'utiliser le bouton %s, en interaction du cerfa %s#(Libellé) LIBELLE TEXT(120);(Montant) MONTANT DOUBLE;",
                            Bouton, Cerfa));
  // Starts empty rather than zero: if no line remains, the field is stored as empty. The first
  // amount added turns it into a number.
  Currency total = MontantNonRenseigne;
  const auto ajouter = [&total](Currency M) { total = (total == MontantNonRenseigne ? Currency() : total) + M; };
  for (const std::string& l : ancien.Lignes) {
    const size_t pv = l.find(';');
    if (pv == std::string::npos) continue;
    Currency c;
    // Drops two kinds of line: those whose text after the first semicolon is not an amount, which
    // includes the old heading and so keeps it from being repeated, and the previous line of this
    // same credit. Other lines are copied as they are.
    if (!TryStrToCurr(Trim(l.substr(pv + 1)), c) || l.compare(0, 3, Code) == 0) continue;
    f.Lignes.push_back(l);
    ajouter(c);
  }
  if (Montant != MontantNonRenseigne && Montant != Currency()) {
    f.Lignes.push_back(Code + "-" + Libelle + ";" + CurrToStr(Montant));
    ajouter(Montant);
  }
  EcrireFichierDetail(Fichier, f);
  // The button chooses the field: "XG" feeds BIC_2058A_XG and any other value feeds RS350.
  EcrireValeurExtraComptable(Bouton == "XG" ? "BIC_2058A_XG" : "RS350", false, total);
}

void EcrireDetail2033BIS(const TDefinitionCreditIS& Definition, Currency Montant) {
  EcrireDetailCerfaIS(FichierDetailCerfaIS("2033B"), "350", "2033B", ArrondirEuroIS(Montant), Definition.Libelle, Definition.Code);
}

// The groupings holding the labels of a set, numbered from 101: set 1 gives RCI_REP_101 to
// RCI_REP_106. Once the activity has stopped, sets 3 and 4 share the same eight RCI_CESS_ lines.
// An unknown set gives no line.
std::vector<std::string> LignesEnsemble2069RCI(int Ensemble, bool ActiviteArretee) {
  const auto lignes = [](const char* Prefixe, int N) {
    std::vector<std::string> r;
    for (int i = 1; i <= N; ++i) r.push_back(Format("%s%d", Prefixe, 100 + i));
    return r;
  };
  switch (Ensemble) {
    case 1: return lignes("RCI_REP_", 6);
    case 2: return lignes("RCI_RES_", 20);
    case 3: return ActiviteArretee ? lignes("RCI_CESS_", 8) : lignes("RCI_DIS_", 10);
    case 4: return ActiviteArretee ? lignes("RCI_CESS_", 8) : lignes("RCI_OBL_", 10);
    default: return {};
  }
}

// The amount of a line sits 200 numbers above its label: RCI_REP_101 gives RCI_REP_301. A name
// without a number after its last underscore is returned unchanged.
std::string RegroupementMontant2069RCI(const std::string& Ligne) {
  const size_t us = Ligne.rfind('_');
  int32_t n = 0;
  if (us == std::string::npos || !TryStrToInt(Ligne.substr(us + 1), n)) return Ligne;
  return Ligne.substr(0, us + 1) + std::to_string(n + 200);
}

// A missing dossier or a null column counts as an activity still running.
bool ActiviteArreteeIS() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_ARRET_ACTIVITE FROM DOSSIER WHERE CAB_CODE = :CAB AND DOS_CODE = :DOS", false);
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->ParamByName("DOS").SetAsString(CodeDossierEnCours());
  q->Open();
  return !q->Eof() && !q->FieldByName("DOS_ARRET_ACTIVITE").IsNull() && q->FieldByName("DOS_ARRET_ACTIVITE").AsInteger() != 0;
}

// Writes or removes a credit in one set of the 2069RCI. False means only that no line is free; a
// write, a deletion and a credit passed over all return true.
bool AlimenterLigne2069RCI(int Ensemble, const std::string& Code, bool Suppression, Currency Montant) {
  // The dossier is queried only for sets 3 and 4, the two whose table and lines depend on it.
  const bool arretee = (Ensemble == 3 || Ensemble == 4) && ActiviteArreteeIS();
  // Under the shared RCI_CESS_ lines, MEC in set 3 and FAM in set 4 are passed over and reported
  // as done, for a deletion too.
  if (arretee && ((Ensemble == 3 && Code == "MEC") || (Ensemble == 4 && Code == "FAM"))) return true;
  // The stopped activity is tested before the set number, since it replaces the tables of both
  // sets 3 and 4.
  const std::string table = Ensemble == 1   ? "EDI_CR2"
                            : Ensemble == 2 ? "EDI_CR3"
                            : arretee       ? "EDI_CR7"
                            : Ensemble == 3 ? "EDI_CR5"
                                            : "EDI_CR6";
  bool existe = false;
  std::string libelle = LibelleTableEDI(table, Code, existe);
  if (!existe) {
    // Sets 1 and 2 accept a code without a label and use the code itself; from set 3 on it is an
    // error, raised before any line is touched.
    if (Ensemble >= 3) throw EGestion(Format("Regroupement \"%s\" non trouvé !", Code));
    libelle = Code;
  }
  std::string ligneCredit, ligneLibre;
  // The scan goes through all the lines because the credit may sit after a gap. With 101 taken,
  // 102 blank and 103 holding the credit, it finds both 102 and 103; stopping at 102 would enter
  // the credit twice.
  for (const std::string& l : LignesEnsemble2069RCI(Ensemble, arretee)) {
    bool present = false;
    const std::string lib = LireLibelleEC(CodeStatRegroupement(l), 0, present);
    // A line belongs to the credit when its label starts with Code, so a label written below must
    // start with its code to be found again.
    if (ligneCredit.empty() && present && lib.compare(0, Code.size(), Code) == 0) ligneCredit = l;
    if (ligneLibre.empty() && (!present || Trim(lib).empty())) ligneLibre = l;
  }
  if (Suppression) {
    if (!ligneCredit.empty()) {
      // Label and amount are separate rows and go together, for example RCI_RES_103 and
      // RCI_RES_303; one left behind would give an amount without its label or the reverse.
      SupprimerLigneEC(CodeStatRegroupement(ligneCredit), 0);
      SupprimerLigneEC(CodeStatRegroupement(RegroupementMontant2069RCI(ligneCredit)), 0);
    }
    return true;
  }
  // The credit's own line comes before a free one, so a new amount replaces the old one in place.
  const std::string ligne = !ligneCredit.empty() ? ligneCredit : ligneLibre;
  if (ligne.empty()) return false;
  EcrireLibelleExtraComptable(CodeStatRegroupement(ligne), libelle, 0);
  // An empty amount is passed as a flag with zero beside it, so the marker value is not handed on
  // as a number. Month 0 matches the reads and deletions above.
  EcrireValeurExtraComptableMois(CodeStatRegroupement(RegroupementMontant2069RCI(ligne)), 0, Montant == MontantNonRenseigne, 0,
                                 Montant == MontantNonRenseigne ? Currency() : Montant);
  return true;
}

}  // namespace kel
