// The CFE declarations 1447-M and 1447-C (see Declarations1447CFE.h).
#include "yearend/cet/Declarations1447CFE.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/cet/FormulairesCET.h"

namespace kel {

namespace {

// Never numbered on a property page.
const char* const NonNumerotees[] = {"#_ENTSAISON", "#_PRESSE", "#_APTP", "#_NBSALDEFENSE", "#_DATERESEAU", "#_EOL", "#_OHYD"};
// The only keys numbered on a 1519-D page.
const char* const NumeroteesArticle[] = {"#_COM_INS", "#_K_TER11_1", "#_K_TER12_1", "#_K_EAU11_1", "#_K_EAU11D_1",
                                         "#_K_EAU12_1", "#_K_EAU12D_1"};

// Compares text, not pointers, and the sets hold keys with their "#", so the test must be made on
// the key before Remplacer is applied.
template <size_t N>
bool Dans(const char* const (&Ensemble)[N], const std::string& Cle) {
  return std::find_if(std::begin(Ensemble), std::end(Ensemble), [&](const char* c) { return Cle == c; }) != std::end(Ensemble);
}

std::string Remplacer(const std::string& Cle, const std::string& Par) { return StringReplace(Cle, "#", Par, rfReplaceAll); }

// Empty both when Marque is absent and when nothing follows it; CleApercu1447 uses that to
// recognise the kind of page. "1447M2-002" with "1447M2-" gives "002".
std::string ApresMarque(const std::string& Nom, const std::string& Marque) {
  const size_t p = Nom.find(Marque);
  return p == std::string::npos ? std::string() : Nom.substr(p + Marque.size());
}

// "$DOS" with 'M' gives "KEL$DOS_1447M_2024". Remplir1447 has no separate write for this key:
// there it can only come from a page's merge key passed through Cle1447.
std::string Marqueur1447(char Type, const std::string& CodeEtab) {
  return "KEL" + CodeEtab + (Type == 'M' ? "_1447M_2024" : "_1447C_2023");
}

// Maximum is exclusive: 1000 accepts up to 999, and the message shows 999. A sign or an inner
// space counts as incorrect, since only digits pass once the ends are trimmed.
std::string ControlerNombre(const std::string& Texte, int Maximum, const char* Incorrect, const char* Trop, const char* Minimum) {
  int64_t n = 0;
  const std::string t = Trim(Texte);
  if (t.empty() || !std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) return Incorrect;
  // The length is tested before the conversion, so a text of ten digits or more gets the "too
  // many" message without being converted.
  if (t.size() > 9 || !TryStrToInt64(t, n) || n >= Maximum) return Format(Trop, Maximum - 1);
  if (n < 1) return Minimum;
  return std::string();
}

}  // namespace

std::string FormaterIndicePage(int Page) {
  if (Page < 1 || Page > 999) return std::string();
  return Format("%.3d", Page);
}

std::string CodeEtab1447(const std::string& CodeEtablissement) { return Remplacer(CodeEtablissement, "$"); }

// The two sets work in opposite ways: a property page numbers every key except those listed, a
// 1519-D page only those listed. With "$DOS" and property 2, "#_NBIEN" gives "KEL$DOS002_NBIEN"
// but "#_EOL" gives "KEL$DOS_EOL". Bien is tested first, so it wins if both numbers are positive.
// A key without "#", such as "CAHT", comes back unchanged.
std::string Cle1447(const std::string& Cle, const std::string& CodeEtab, int Bien, int Article) {
  const std::string k = "KEL" + CodeEtab;
  if (Bien > 0) return Remplacer(Cle, Dans(NonNumerotees, Cle) ? k : k + FormaterIndicePage(Bien));
  if (Article > 0) return Remplacer(Cle, Dans(NumeroteesArticle, Cle) ? k + FormaterIndicePage(Article) : k);
  return Remplacer(Cle, k);
}

// Works from the preview name alone, taking the page number from its end. The markers searched
// for, with their "-" or "_", must therefore stay in step with the names Pages1447 builds.
// "1447M4_003" and "#_COM_INS" give "KEL$DOS003_COM_INS", the key Cle1447 makes for article page
// 3.
std::string CleApercu1447(const std::string& Cle, const std::string& CodeEtab, const std::string& Nom) {
  const std::string m2 = ApresMarque(Nom, "1447M2-"), m4 = ApresMarque(Nom, "1447M4_"), c3 = ApresMarque(Nom, "1447C3-");
  const std::string k = "KEL" + CodeEtab;
  std::string r;
  if (!m4.empty() && Dans(NumeroteesArticle, Cle)) r = Remplacer(Cle, k + m4);
  else if (!m2.empty() && !Dans(NonNumerotees, Cle)) r = Remplacer(Cle, k + m2);
  else if (!c3.empty()) r = Remplacer(Cle, k + c3);
  else r = Remplacer(Cle, k);
  return r.substr(0, 255);
}

std::vector<TPage1447> Pages1447(char Type, int NbBiens, int NbArticles) {
  const std::string rep = ParametrageCommun().RepEtat + "/";
  std::vector<TPage1447> pages;
  // Without Fichier the page name is also its file name; repeated pages pass it because their
  // numbered name is not that of the layout.
  const auto page = [&](const std::string& Nom, int Bien = 0, int Article = 0, const std::string& Fichier = std::string()) {
    pages.push_back({rep + (Fichier.empty() ? Nom : Fichier) + ".VRE", Nom, Bien, Article});
  };
  if (Type == 'C') {
    page("1447C1");
    page("1447C2");
    for (int b = 1; b <= NbBiens; ++b) page("1447C3-" + FormaterIndicePage(b), b, 0, "1447C3");
    for (const char* p : {"1447C4", "1447C5", "1447C6"}) page(p);
  } else {
    page("1447M1");
    for (int b = 1; b <= NbBiens; ++b) page("1447M2-" + FormaterIndicePage(b), b, 0, "1447M2");
    for (const char* p : {"1447M3", "1447M5", "1447M6"}) page(p);
    // Unlike the property pages, which share one layout, each 1519-D page has its own file,
    // numbered without padding: page 2 is named "1447M4_002" and reads "1447M4_2.VRE". They come
    // after 1447M6, and NbArticles plays no part for 1447-C.
    for (int a = 1; a <= NbArticles; ++a) page("1447M4_" + FormaterIndicePage(a), 0, a, "1447M4_" + std::to_string(a));
  }
  return pages;
}

std::string ControlerNbBiens1447(const std::string& Texte) {
  return ControlerNombre(Texte, 1000, "Le nombre de biens est incorrect !", "Le nombre de biens maximum demandé est de %d !",
                         "Le nombre de biens minimum doit être de : 1 !");
}

std::string ControlerNbPages1519D(const std::string& Texte) {
  return ControlerNombre(Texte, 6, "Le nombre de pages est incorrect !", "Le nombre de pages maximum demandé est de %d !",
                         "Le nombre de pages minimum doit être de : 1 !");
}

int32_t LireNbPages1447(const char* Colonne) {
  // A column name cannot be a bound parameter, so Colonne goes into the statement text and must
  // name a column of CET_PARAM.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasFormulairesCET, std::string("SELECT ") + Colonne + " FROM CET_PARAM");
  q->First();
  return q->Eof() || q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsInteger();
}

void EnregistrerNbPages1447(char Type, int NbBiens, int NbArticles) {
  // There is no WHERE: every row of CET_PARAM gets the counts, and an empty table stays empty, so
  // LireNbPages1447 still gives 0.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasFormulairesCET,
      Type == 'M' ? "UPDATE CET_PARAM SET NB_PAGE_1447M2 = :B, NB_PAGE_1447M4 = :A" : "UPDATE CET_PARAM SET NB_PAGE_1447C3 = :B", false);
  q->ParamByName("B").SetAsInteger(NbBiens);
  // The 1447-C statement has no :A, so the article count is bound only for 'M'.
  if (Type == 'M') q->ParamByName("A").SetAsInteger(NbArticles);
  q->ExecSQL();
}

// Expects the code already passed through CodeEtab1447, unlike Remplir1447 and Appel1447, which
// take the raw code and convert it themselves.
bool Existe1447(char Type, const std::string& CodeEtab) { return TMagasinFormulaireCET(Table1447).Existe(Marqueur1447(Type, CodeEtab)); }

std::string Question1447(char Type) {
  return Format("ATTENTION, des données ont été trouvées pour la déclaration 1447%c ! Continuer sans les mettre à jour ? \r\n"
                "(Oui : ne pas mettre à jour et continuer, Non : mettre à jour et continuer, Annuler: ne rien faire)",
                Type);
}

void Remplir1447(char Type, const std::string& CodeEtablissement, int NbBiens, int NbArticles) {
  TMagasinFormulaireCET m(Table1447);
  const std::string code = CodeEtab1447(CodeEtablissement);
  const std::vector<TPage1447> pages = Pages1447(Type, NbBiens, NbArticles);
  // All keys are added before any value is written, because values whose key has no row are
  // skipped.
  for (const TPage1447& p : pages)
    for (const std::string& c : TMagasinFormulaireCET::ClesPage(p.Fichier)) m.AjouterCle(Cle1447(c, code, p.Bien, p.Article));
  // An empty source value writes nothing, so what the row already holds stays.
  const auto texte = [&](const std::string& Cle, const std::string& Valeur) {
    if (!Valeur.empty()) m.EcrireTexte(Cle, Valeur);
  };
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasFormulairesCET, "SELECT CVAE_CA_N1 FROM CET_CVAE");
    q->First();
    // A zero turnover is not written either. "CAHT" has no establishment code in it, so it is the
    // same key for every establishment.
    if (!q->Eof() && q->FieldByName("CVAE_CA_N1").AsCurrency() != Currency())
      m.EcrireValeur("CAHT", q->FieldByName("CVAE_CA_N1").AsCurrency());
  }
  const std::string k = "KEL" + code;
  std::unique_ptr<TKELQuery> e = KELBdd::CreerRequete(
      AliasFormulairesCET, "SELECT * FROM CET_ETABLISSEMENT WHERE CET_CODE_ETAB = :CODE", false);
  // The query needs the establishment code as stored, with its "#"; only the merge keys use the
  // "$" form.
  e->ParamByName("CODE").SetAsString(CodeEtablissement);
  e->Open();
  e->First();
  // Without a matching establishment, its identity, the tax office and the page numbers are all
  // left out, while the firm and the date are still written.
  if (!e->Eof()) {
    const auto champ = [&](const char* c) { return e->FieldByName(c).AsString(); };
    texte(k + "_NOMETS", champ("CET_RS_ETAB"));
    texte(k + "_CPETS", champ("CET_POSTAL"));
    for (const char* s : {"_COM_IMP", "_VILETS", "_VILLE"}) texte(k + s, champ("CET_BUREAU"));
    const std::string num = champ("CET_NUM_VOIE"), nat = champ("CET_NAT_VOIE");
    // The space is added only when both parts exist: "12" and "RUE" give "12 RUE", "RUE" alone
    // stays "RUE".
    texte(k + "_ADR1ETS", !num.empty() && !nat.empty() ? num + " " + nat : num + nat);
    texte(k + "_ADR2ETS", champ("CET_HAMEAU"));
    texte(k + "_ADR3ETS", champ("CET_CPLT"));
    const std::string siren = champ("CET_SIREN"), nic = champ("CET_NIC"), naf = champ("CET_NAF");
    if (Type == 'C') {
      m.EcrireAdresseServiceImpots();
      texte(k + "_SIRETETS", siren + nic);
      texte(k + "_APEETS", naf);
      for (int b = 1; b <= NbBiens; ++b) texte(k + FormaterIndicePage(b) + "_C_NBIEN", FormaterIndicePage(b));
    } else {
      // The 1447-M has one key per character: SIREN fills _SIRET1 to _SIRET9, NIC _SIRET10 to
      // _SIRET14. A code shorter than expected simply stops early.
      for (size_t n = 0; n < 9 && n < siren.size(); ++n) texte(k + "_SIRET" + std::to_string(n + 1), siren.substr(n, 1));
      for (size_t n = 0; n < 5 && n < nic.size(); ++n) texte(k + "_SIRET" + std::to_string(n + 10), nic.substr(n, 1));
      for (size_t n = 0; n < 5 && n < naf.size(); ++n) texte(k + "_APE" + std::to_string(n + 1), naf.substr(n, 1));
      for (int b = 1; b <= NbBiens; ++b) texte(k + FormaterIndicePage(b) + "_NBIEN", FormaterIndicePage(b));
    }
  }
  std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT * FROM CABINET WHERE CAB_CODE = :CAB", false);
  c->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  c->Open();
  c->First();
  if (!c->Eof()) {
    texte("NOM_DECLARATION", c->FieldByName("CAB_RS").AsString());
    std::string adresse;
    // Blank parts are dropped, so the address never gets a double or leading space between its
    // fields.
    for (const char* f : {"CAB_NUM_VOIE", "CAB_NAT_VOIE", "CAB_HAMEAU", "CAB_CPLT", "CAB_POSTAL", "CAB_BUREAU"}) {
      const std::string v = Trim(c->FieldByName(f).AsString());
      if (!v.empty()) adresse += (adresse.empty() ? "" : " ") + v;
    }
    texte("ADR_DECLARATION", adresse);
    texte("TEL_DECLARATION", c->FieldByName("CAB_TEL").AsString());
    texte("EMAIL", c->FieldByName("CAB_ADR_EMAIL").AsString());
  }
  texte(k + "_DATE", DateToStr(Now()));
}

std::vector<TPage1447> Appel1447(char Type, const std::string& CodeEtablissement, int NbBiens, int NbArticles) {
  const std::string code = CodeEtab1447(CodeEtablissement);
  bool remplir = true;
  if (Existe1447(Type, code)) {
    const int r = KelMessageDlg::Afficher(Question1447(Type), mtConfirmation, mbYesNoCancel);
    // Any answer other than Yes or No counts as Cancel: nothing is written and the empty list
    // tells the caller to show no preview.
    if (r != mrYes && r != mrNo) return {};
    remplir = r == mrNo;
  }
  if (remplir) Remplir1447(Type, CodeEtablissement, NbBiens, NbArticles);
  // The list follows the counts passed in, whether or not the refill ran.
  return Pages1447(Type, NbBiens, NbArticles);
}

}  // namespace kel
