// The generation of the group's statements (2029-B, 2029-B bis, 2058-SG, 2058-TS, 2058-RG, 2058-CG, the group
// 2058-ER and 2058-ES, the group CICE and CVAE turnover) as extra-accounting values of the parent dossier.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Utf8.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/corporatetax/group/GestSocMembres.h"
#include "yearend/corporatetax/group/GestSocMembresInterne.h"

namespace kel {

using namespace groupeis;

namespace {


// Rounds up: 8 members at 8 a page give (8 + 7) / 8 = 1 page, 9 give 16 / 8 = 2. A count of 0
// gives 0 pages for the page sizes used here.
int32_t Pages(int32_t N, int32_t ParPage) { return (N + ParPage - 1) / ParPage; }
// Page numbers are padded to three digits because they sit inside the value codes: page 2 becomes
// "002".
std::string Page(int32_t P) { return Format("%.3d", P); }

// A label of the commons (status, country) by its code; the row's own column when the code has none.
std::string Libelle(const std::string& Table, const std::string& Cle, const std::string& Colonne, const std::string& Code,
                    const std::string& Stocke) {
  // A blank code keeps the label stored in the row without a query. A code that is found wins over
  // the stored label, even when the label of the commons is empty.
  if (Trim(Code).empty()) return Stocke;
  std::unique_ptr<TKELQuery> q = Requete(Commun, "SELECT " + Colonne + " FROM " + Table + " WHERE " + Cle + " = " + Lit(Code));
  return q->Eof() ? Stocke : Chaine(*q, Colonne.c_str());
}

// The values waiting to be written, in the generator's table: nothing is stored before Generer.
class TValeursGroupe {
public:
  // Holds the generator by reference, so the generator has to outlive this object; the caller
  // declares it first for that reason.
  TValeursGroupe(TGenererEcritureAssistant& Gen, int32_t Mois, int32_t Periode) : FGen(Gen), FMois(Mois), FPeriode(Periode) {}

  // Blank texts are dropped unless Toujours is set, which is how joined fields such as street
  // number + " " + street name vanish when both parts are empty. Periode0 replaces the group's
  // period with 0; the month stays FMois.
  void Texte(const std::string& Code, const std::string& Valeur, bool Periode0 = false, bool Toujours = false) {
    if (!Toujours && Trim(Valeur).empty()) return;
    FGen._AjouterExtraComptable(Code, FMois, Periode0 ? 0 : FPeriode, Currency(), Valeur, false, false);
  }
  // Zero amounts are dropped unless Toujours is set. Totals and page counts pass Toujours so that
  // a zero is handed over as a value instead of leaving the code out.
  void Montant(const std::string& Code, Currency Valeur, bool Periode0 = false, bool Toujours = false) {
    if (!Toujours && Valeur == Currency()) return;
    FGen._AjouterExtraComptable(Code, FMois, Periode0 ? 0 : FPeriode, Valeur, "", false, false);
  }
  // The date goes in twice, under period 0: as its whole day number in the amount and as text in
  // the label.
  void Date(const std::string& Code, TDateTime D) {
    FGen._AjouterExtraComptable(Code, FMois, 0, Currency::DepuisEntier(static_cast<int64_t>(D)), DateToStr(D), false, false);
  }

private:
  TGenererEcritureAssistant& FGen;
  int32_t FMois, FPeriode;
};

// A member's row as the generation reads it.
struct TMembreGroupe {
  int32_t LsmCode = 0;
  std::string DosCode, Tri;
  // These flags choose the forms. Cessee keeps a member off the 2029-B bis, the 2058-SG and the
  // 2058-CG; PremExNP1 keeps it off the 2029-B, the 2058-TS, the 2058-SG and the 2058-CG;
  // NonIntegre keeps it off all of them.
  bool NonIntegre = false, Cessee = false, CesseeNP1 = false, PremEx = false, PremExNP1 = false;
  int32_t Infos2029B = 0, Infos2029BBis = 0;
  std::map<std::string, std::string> Textes;
  std::map<std::string, Currency> Montants;

  // Returns a reference, so the fallback for an unknown name has to be a static string. A misspelt
  // or unlisted field name gives an empty text, not an error.
  const std::string& T(const std::string& Champ) const {
    static const std::string vide;
    const auto i = Textes.find(Champ);
    return i == Textes.end() ? vide : i->second;
  }
  Currency M(const std::string& Champ) const {
    const auto i = Montants.find(Champ);
    return i == Montants.end() ? Currency() : i->second;
  }
  std::string FormeEtNom() const { return T("LSM_FORM_JURIDIQUE") + " " + T("DOS_RS"); }
};

// LireMembres copies the columns named here and in ChampsMontant. A column used through T() or M()
// but absent from its list reads as empty or zero without any error, so a new field has to be
// added here first.
const std::vector<std::string> ChampsTexte = {"DOS_SIREN", "DOS_NIC", "DOS_RS", "STA_CODE", "LSM_FORM_JURIDIQUE", "LSM_NUM_VOIE",
                                              "LSM_NAT_VOIE", "LSM_CPLT", "LSM_POSTAL", "LSM_BUREAU", "LSM_PAYS", "LSM_NUM_VOIE_SIEGE",
                                              "LSM_NAT_VOIE_SIEGE", "LSM_CPLT_SIEGE", "LSM_POSTAL_SIEGE", "LSM_BUREAU_SIEGE",
                                              "LSM_PAYS_SIEGE", "LSM_STA_LIB", "LSM_LIB_PAYS", "LSM_LIB_PAYS_SIEGE"};
const std::vector<std::string> ChampsMontant = {
    "LSM_TX_DET_DIR_2029B", "LSM_TX_DET_IND_2029B", "LSM_TX_DET_DIR_2029BBIS", "LSM_TX_DET_IND_2029BBIS", "LSM_IMP_ETR_2029BBIS",
    "LSM_IMMO_ALLOUEES_2058SG", "LSM_IMMO_RECUES_2058SG", "LSM_SUB_CREA_DED_2058SG", "LSM_SUB_CREA_NON_DED_2058SG",
    "LSM_SUB_CREA_RECUS_2058SG", "LSM_IMMO_ALLOUEES_ANT_2058SG", "LSM_IMMO_RECUES_ANT_2058SG", "LSM_SUB_CREA_DED_ANT_2058SG",
    "LSM_SUB_CREA_NON_DED_ANT_2058SG", "LSM_SUB_CREA_RECUS_ANT_2058SG", "LSM_BENEFICE_2058TS", "LSM_DEFICIT_2058TS",
    "LSM_PM_VALUES_2058TS", "LSM_PM_VALUES_0_8_2058TS", "LSM_PM_VALUES_165_2058TS", "LSM_PM_VALUES_AUTRES_165_2058TS",
    "LSM_CA_2058RG", "LSM_CA_2059E", "LSM_CREANCES_CEDEES_2058CG", "LSM_CREANCES_UTILISEES_2058CG", "LSM_VENTIL1_2058CG",
    "LSM_VENTIL2_2058CG", "LSM_VENTIL3_2058CG"};

// The list in its sort order: the parent, the dossier members, the entered members, each by code.
std::vector<TMembreGroupe> LireMembres() {
  std::vector<TMembreGroupe> membres;
  // This order decides the page and line of each member on the forms. LSM_CODE comes last to part
  // the entered members, which all share the DOS_CODE "$$$$".
  std::unique_ptr<TKELQuery> q = Requete(Compta, "SELECT * FROM LISTE_SOCIETE_MEMBRE ORDER BY LSM_TRI, DOS_CODE, LSM_CODE");
  for (; !q->Eof(); q->Next()) {
    TMembreGroupe m;
    m.LsmCode = Entier(*q, "LSM_CODE");
    m.DosCode = Chaine(*q, "DOS_CODE");
    m.Tri = Chaine(*q, "LSM_TRI");
    m.NonIntegre = Booleen(*q, "LSM_NON_INTEGRE_FISC");
    m.Cessee = Booleen(*q, "LSM_CESSEE_MEMBRE");
    m.CesseeNP1 = Booleen(*q, "LSM_CESSEE_MEMBRE_NP1");
    m.PremEx = Booleen(*q, "LSM_PREM_EX");
    m.PremExNP1 = Booleen(*q, "LSM_PREM_EX_NP1");
    m.Infos2029B = Entier(*q, "LSM_2029B_INFOS_SOC");
    m.Infos2029BBis = Entier(*q, "LSM_2029BBIS_INFOS_SOC");
    for (const std::string& c : ChampsTexte) m.Textes[c] = Chaine(*q, c.c_str());
    for (const std::string& c : ChampsMontant) m.Montants[c] = Montant(*q, c.c_str());
    membres.push_back(std::move(m));
  }
  q.reset();
  for (TMembreGroupe& m : membres) {
    // The label replaces the stored one under the same key, so the rest of the generation reads
    // LSM_STA_LIB and the country labels without knowing where they came from.
    m.Textes["LSM_STA_LIB"] = Libelle("STATUT", "STA_CODE", "STA_LIB", m.T("STA_CODE"), m.T("LSM_STA_LIB"));
    m.Textes["LSM_LIB_PAYS"] = Libelle("EDI_PAYS", "EDI_CODE", "EDI_LIB", m.T("LSM_PAYS"), m.T("LSM_LIB_PAYS"));
    m.Textes["LSM_LIB_PAYS_SIEGE"] = Libelle("EDI_PAYS", "EDI_CODE", "EDI_LIB", m.T("LSM_PAYS_SIEGE"), m.T("LSM_LIB_PAYS_SIEGE"));
  }
  return membres;
}

// Code 0, like any code outside 1 to 3, gives an empty text. The callers also use "not 0" to move
// the member to another category of the form.
std::string InfosSociete(int32_t Infos) {
  switch (Infos) {
    case 1: return "Société intermédiaire";
    case 2: return "Entité mère non résidente";
    case 3: return "Société étrangère";
    default: return std::string();
  }
}

// The identity lines of a member on the 2029-B or the 2029-B bis, from Racine (the form's code, the page and the
// line).
void Identite2029(TValeursGroupe& V, const std::string& Racine, const TMembreGroupe& M, int32_t Infos) {
  V.Texte(Racine, M.T("DOS_SIREN"));
  V.Texte(Racine + "A", M.T("LSM_FORM_JURIDIQUE"));
  V.Texte(Racine + "B", M.T("DOS_RS"));
  V.Texte(Racine + "C", M.T("LSM_NUM_VOIE") + " " + M.T("LSM_NAT_VOIE"));
  V.Texte(Racine + "D", M.T("LSM_CPLT"));
  V.Texte(Racine + "E", M.T("LSM_POSTAL"));
  V.Texte(Racine + "F", M.T("LSM_BUREAU"));
  V.Texte(Racine + "P", M.T("LSM_LIB_PAYS"));
  V.Texte(Racine + "G", M.T("LSM_NUM_VOIE_SIEGE") + " " + M.T("LSM_NAT_VOIE_SIEGE"));
  V.Texte(Racine + "H", M.T("LSM_CPLT_SIEGE"));
  V.Texte(Racine + "J", M.T("LSM_POSTAL_SIEGE"));
  V.Texte(Racine + "K", M.T("LSM_BUREAU_SIEGE"));
  V.Texte(Racine + "Q", M.T("LSM_LIB_PAYS_SIEGE"));
  // Written even when empty and under period 0, unlike the other identity lines, which are skipped
  // when blank.
  V.Texte(Racine + "R", InfosSociete(Infos), true, true);
}

// The page and line of the k-th member of a 2029 category (two members a page, categories at offsets 0, 2, 4, 6).
std::string Place2029(int32_t Compteur, int32_t Decalage) {
  return Page(Pages(Compteur, 2)) + Format("%.2d", Decalage + ((Compteur - 1) % 2) + 1);
}

// The statements of the previous generation that this one replaces (month 0 of the group families).
std::vector<std::string> SuppressionsFamilles() {
  // The degree sign ends the prefix of the paged codes, so "S2029B°%" does not reach the
  // "S2029BBIS°" codes; each family needs its own pattern.
  const auto like = [](const std::string& Prefixe) { return "EC_CODE LIKE " + Lit(Prefixe + "%"); };
  const auto dans = [](const std::vector<std::string>& Codes) {
    std::string l;
    for (const std::string& c : Codes) l += (l.empty() ? "" : ", ") + Lit(c);
    return "EC_CODE IN (" + l + ")";
  };
  // These lists hold the codes of the same families written without "°" and page number, which the
  // LIKE patterns on the paged codes do not match.
  std::vector<std::string> ts, cg, sg;
  for (int x = 1; x <= 8; ++x)
    for (const char* c : {"0", "2", "3", "4", "5"}) ts.push_back("SC58TS" + std::to_string(x) + c);
  std::string cgv;
  for (int i = 0; i <= 7; ++i) {
    const std::string base = Format("SC58CG%.2d", i);
    cg.push_back(base);
    for (const char* s : {"0", "1", "2", "3", "4", "6", "7", "8", "9"}) cg.push_back(base + s);
    // i + 11 runs from 11 to 18, giving "SC58CG111" and "SC58CG113" up to "SC58CG181" and
    // "SC58CG183".
    cg.push_back("SC58CG" + std::to_string(i + 11) + "1");
    cg.push_back("SC58CG" + std::to_string(i + 11) + "3");
    // Each piece brings its own leading " OR ", so cgv can only be appended after a first
    // condition inside the parentheses.
    cgv += " OR " + like("SC58CGV" + std::to_string(i));
  }
  for (int x = 0; x <= 18; ++x) {
    const std::string l = LettreLigneGroupe(x);
    for (int c = 1; c <= 6; ++c) sg.push_back("SC58SG" + l + std::to_string(c));
    sg.push_back("SC58CG" + l + "7");
  }
  const std::string mois0 = "DELETE FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0 AND (";
  return {mois0 + like("SC58TS°") + " OR " + dans(ts) + ")", mois0 + like("SC58CG°") + " OR " + dans(cg) + cgv + ")",
          mois0 + like("SC58SG°") + " OR " + dans(sg) + ")", mois0 + like("S2029B°") + ")", mois0 + like("S2029BBIS°") + ")"};
}

// The group 2058-ER and 2058-ES of the previous generation: every line of the catalogue.
std::string SuppressionResultat() {
  std::string l;
  for (const std::string& c : TCatalogueGroupeIS::LignesER()) l += (l.empty() ? "" : ", ") + Lit("SC58ERM" + c);
  // The comma is put without a test because LignesER comes first and holds at least CA and CB, so
  // the list is not empty here.
  for (const std::string& c : TCatalogueGroupeIS::LignesES()) l += ", " + Lit("SC58ESM" + c);
  return "DELETE FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0 AND EC_CODE IN (" + l + ")";
}

// The 2058-ER lines as the group writes them, in their order.
std::vector<std::string> LignesEcritesER(int32_t Millesime) {
  std::vector<std::string> l = {"CA", "CB", "CD", "CF", "CH", "CK", "CL", "CM", "DU", "CP", "CR", "CT", "CU", "CV", "CC"};
  // CI is written for vintages before 2017 only. The deletion goes by the catalogue and not by
  // this list, so it does not depend on the vintage.
  if (Millesime < 2017) l.push_back("CI");
  for (const char* c : {"CE", "CG", "CJ", "CN", "CO", "DV", "CS", "CW", "BT", "B3", "BU", "BV", "BW", "BX", "BY", "BZ", "DB",
                        "DD", "DF", "DH", "DW", "DK", "DM", "C1", "C5", "C9", "DY", "D2", "D6", "EA", "A1", "A2", "A3", "A4",
                        "A5", "A6", "A7", "DC", "DE", "DG", "DJ", "DX", "DL", "DN", "C3", "C7", "DO", "D0", "D4", "D8", "EC"})
    l.push_back(c);
  return l;
}

// A label as the order of the 2058-CG's credits reads it: its letters without accents nor case.
std::string CleDOrdreLibelle(const std::string& Libelle) {
  std::string r;
  r.reserve(Libelle.size());
  for (size_t pos = 0; pos < Libelle.size();) {
    // Lire moves pos past the character it decodes; avant keeps its first byte so that the default
    // case can copy a character of several bytes whole. "Crédit" gives "CREDIT".
    const size_t avant = pos;
    switch (utf8::Lire(Libelle, pos)) {
      case U'à': case U'â': case U'ä': case U'À': case U'Â': case U'Ä': r += 'A'; break;
      case U'ç': case U'Ç': r += 'C'; break;
      case U'è': case U'é': case U'ê': case U'ë': case U'È': case U'É': case U'Ê': case U'Ë': r += 'E'; break;
      case U'î': case U'ï': case U'Î': case U'Ï': r += 'I'; break;
      case U'ô': case U'ö': case U'Ô': case U'Ö': r += 'O'; break;
      case U'ù': case U'û': case U'ü': case U'Ù': case U'Û': case U'Ü': r += 'U'; break;
      case U'ÿ': case U'Ÿ': r += 'Y'; break;
      default: r += UpperCase(std::string_view(Libelle).substr(avant, pos - avant));
    }
  }
  return r;
}

}  // namespace

void TGestSocMembres::GenererEtatsGroupe() {
  MoisEC = MoisExtraGroupe(DateFinGroupes);
  PeriodeEC = PeriodeExtraGroupe(DateFinGroupes);
  TGenererEcritureAssistant gen;
  // The table has to exist before the first value is added through v.
  gen.CreerTableTemporaire();
  TValeursGroupe v(gen, MoisEC, PeriodeEC);
  // Started again from zero, as it is a member of the object: a second generation in the same
  // opening would otherwise add the entered members' turnover twice.
  Tot_2059E_fictif = Currency();

  const std::vector<TMembreGroupe> membres = LireMembres();
  // One counter for each category of the 2029-B and of the 2029-B bis, since each category fills
  // its own lines and moves to a new page on its own.
  int32_t k2029b[4] = {0, 0, 0, 0}, k2029bis[4] = {0, 0, 0, 0};
  // m counts lines of the 2058-SG, two for a member; t counts members on the 2058-TS, c credits
  // and vc members on the 2058-CG. They run over the whole list, not page by page.
  int32_t m = 0, t = 0, c = 0, vc = 0;
  Currency totSG[5], totTS[6], totCA, cedees, utilisees, ventil[3];
  // The credits summed by label and listed in label order, as the database orders and groups a text: letter
  // case and accents do not part two labels in the order, letter case does not part them in the sums (the
  // first spelling met is the one written).
  std::map<std::pair<std::string, std::string>, std::pair<std::string, Currency>> credits;
  for (const TMembreGroupe& r : membres) {
    // Done before the filter below, so an entered member's turnover counts even when it is not
    // integrated or when only the CVAE is managed.
    if (r.DosCode == CodeMembreSaisi) Tot_2059E_fictif += r.M("LSM_CA_2059E");
    if (UniquementGestionCVAE || r.NonIntegre) continue;
    if (!r.PremExNP1) {
      // Categories: 0 present, 1 present with an information code, 2 left, 3 left with an
      // information code. Each owns two lines of a page, hence the offset cat * 2.
      const int cat = (r.Cessee ? 2 : 0) + (r.Infos2029B != 0 ? 1 : 0);
      const std::string racine = "S2029B°" + Place2029(++k2029b[cat], cat * 2);
      Identite2029(v, racine, r, r.Infos2029B);
      if (!r.Cessee) {
        // The first-exercise answer belongs to category 0 alone and is always OUI or NON, so it is
        // not dropped as blank.
        if (r.Infos2029B == 0) v.Texte(racine + "L", r.PremEx ? "OUI" : "NON", true);
        v.Montant(racine + "M", r.M("LSM_TX_DET_DIR_2029B"));
        v.Montant(racine + "N", r.M("LSM_TX_DET_IND_2029B"));
      }
    }
    if (!r.Cessee) {
      // Same layout as the 2029-B, seen from the following exercise: here the split is made on
      // leaving in N+1, and members already gone in N have been left out.
      const int cat = (r.CesseeNP1 ? 2 : 0) + (r.Infos2029BBis != 0 ? 1 : 0);
      const std::string racine = "S2029BBIS°" + Place2029(++k2029bis[cat], cat * 2);
      Identite2029(v, racine, r, r.Infos2029BBis);
      if (!r.CesseeNP1) {
        if (r.Infos2029BBis == 0) v.Texte(racine + "L", r.PremExNP1 ? "OUI" : "NON", true);
        v.Montant(racine + "M", r.M("LSM_TX_DET_DIR_2029BBIS"));
        v.Montant(racine + "N", r.M("LSM_TX_DET_IND_2029BBIS"));
        v.Montant(racine + "S", r.M("LSM_IMP_ETR_2029BBIS"));
        // The dates come from the NP1 state, which this method does not compute: it has to be set
        // before the call. They are handed over again, unchanged, for each member that stays, and
        // not at all when none does.
        v.Date("S2029BBISDD", NP1.Debut);
        v.Date("S2029BBISDF", NP1.Fin);
      }
    }
    // Present during exercise N: neither gone nor starting only in N+1. The 2058-SG, the 2058-RG
    // and the 2058-CG take these members alone.
    const bool membreN = !r.Cessee && !r.PremExNP1;
    if (membreN) {
      // m is still the count before this member. The ninth has m = 16 and takes lines "G" and "H"
      // of page 1; the tenth has m = 18 and opens page 2 on lines "0" and "1".
      const std::string page = "SC58SG°" + Page(m / 18 + 1);
      const std::string l1 = page + LettreLigneGroupe(m % 18), l2 = page + LettreLigneGroupe(m % 18 + 1);
      v.Texte(l1 + "1", r.FormeEtNom());
      static const char* const ant[5] = {"LSM_IMMO_ALLOUEES_ANT_2058SG", "LSM_IMMO_RECUES_ANT_2058SG", "LSM_SUB_CREA_DED_ANT_2058SG",
                                         "LSM_SUB_CREA_NON_DED_ANT_2058SG", "LSM_SUB_CREA_RECUS_ANT_2058SG"};
      static const char* const exercice[5] = {"LSM_IMMO_ALLOUEES_2058SG", "LSM_IMMO_RECUES_2058SG", "LSM_SUB_CREA_DED_2058SG",
                                              "LSM_SUB_CREA_NON_DED_2058SG", "LSM_SUB_CREA_RECUS_2058SG"};
      // Earlier exercises are shown, and counted in the totals, on the forms up to 2020 only.
      if (FMillesimeGroupe < 2021)
        for (int i = 0; i < 5; ++i) {
          // Columns 2 to 6 of the member's first line carry the earlier exercises; the same
          // columns of its second line carry the current one. ant and exercice must keep the same
          // order, as both add into totSG[i].
          v.Montant(l1 + std::to_string(i + 2), r.M(ant[i]));
          totSG[i] += r.M(ant[i]);
        }
      v.Texte(l2 + "1", r.T("LSM_STA_LIB"));
      for (int i = 0; i < 5; ++i) {
        v.Montant(l2 + std::to_string(i + 2), r.M(exercice[i]));
        totSG[i] += r.M(exercice[i]);
      }
      v.Montant("SNBPAGSG", Currency::DepuisEntier(m / 18 + 1), false, true);
      static const char* const totauxSG[5] = {"SC58SGTOTGES", "SC58SGTOTGFS", "SC58SGTOTGGS", "SC58SGTOTGHS", "SC58SGTOTGJS"};
      // Running totals, handed over under the same codes after each member; the last member's call
      // carries the complete figures. The 2058-TS and 2058-CG totals work the same way.
      for (int i = 0; i < 5; ++i) v.Montant(totauxSG[i], totSG[i], false, true);
      m += 2;
    }
    if (!r.PremExNP1) {
      // Members that left during N are counted here, though they have no line on the 2058-SG.
      ++t;
      const int32_t ligne = (t - 1) % 8 + 1;
      const std::string racine = "SC58TS°" + Page(Pages(t, 8)) + LettreLigneGroupe(ligne);
      v.Texte(racine + "0", r.FormeEtNom());
      v.Texte(racine + "2", r.T("DOS_SIREN") + r.T("DOS_NIC"));
      static const char* const colonnes[6] = {"3", "4", "5", "7", "8", "9"};
      // colonnes, champs and totaux are read with one index: an entry added or moved in one has to
      // be added or moved in the others.
      static const char* const champs[6] = {"LSM_BENEFICE_2058TS", "LSM_DEFICIT_2058TS", "LSM_PM_VALUES_2058TS",
                                            "LSM_PM_VALUES_0_8_2058TS", "LSM_PM_VALUES_165_2058TS", "LSM_PM_VALUES_AUTRES_165_2058TS"};
      static const char* const totaux[6] = {"SC58TSTOTGBE", "SC58TSTOTGBF", "SC58TSTOTGBC", "SC58TSTOTGBG", "SC58TSTOTGAG", "SC58TSTOTGAL"};
      for (int i = 0; i < 6; ++i) {
        v.Montant(racine + colonnes[i], r.M(champs[i]));
        totTS[i] += r.M(champs[i]);
      }
      v.Montant("SNBPAGTS", Currency::DepuisEntier(Pages(t, 8)), false, true);
      for (int i = 0; i < 6; ++i) v.Montant(totaux[i], totTS[i], false, true);
    }
    if (!membreN) continue;
    totCA += r.M("LSM_CA_2058RG");

    // The member's research-credit lines.
    std::map<std::string, std::string> libelles;
    // The credits are set aside and written after the whole query, because the label of a credit
    // is looked up in libelles under another code, and that row must have been read by then.
    std::vector<std::pair<std::string, Currency>> details;
    {
      // Selected by LSM_CODE and not by dossier code, which does not tell one entered member from
      // another.
      std::unique_ptr<TKELQuery> q = Requete(Compta, Format("SELECT REG_CODE, DSM_LIBELLE, DSM_VALEUR FROM DETAIL_SOC_MEMBRE WHERE LSM_CODE = %d "
                                                            "ORDER BY REG_CODE",
                                                            r.LsmCode));
      for (; !q->Eof(); q->Next()) {
        const std::string code = Chaine(*q, "REG_CODE");
        libelles[code] = Chaine(*q, "DSM_LIBELLE");
        // rfind with position 0 tests the start of the code only. A row that matches but holds
        // zero takes no line; its label stays available in libelles.
        const bool credit = code.rfind("RCI_DIS_", 0) == 0 || code.rfind("RCI_OBL_", 0) == 0 || code.rfind("2069_FILLE", 0) == 0;
        if (credit && Montant(*q, "DSM_VALEUR") != Currency()) details.emplace_back(code, Montant(*q, "DSM_VALEUR"));
      }
    }
    bool premier = true;
    for (const auto& [code, valeur] : details) {
      ++c;
      const std::string page = "SC58CG°" + Page(Pages(c, 7));
      const int32_t ligne = (c - 1) % 7 + 1;
      const std::string racine = page + Format("%.2d", ligne);
      // The receivables belong to the member, not to a credit, so they go on its first credit line
      // and are added once however many credits follow. A member without a non-zero credit adds
      // nothing to these two totals.
      if (premier) {
        v.Montant(racine + "6", r.M("LSM_CREANCES_CEDEES_2058CG"));
        v.Montant(racine + "7", r.M("LSM_CREANCES_UTILISEES_2058CG"));
        cedees += r.M("LSM_CREANCES_CEDEES_2058CG");
        utilisees += r.M("LSM_CREANCES_UTILISEES_2058CG");
        premier = false;
      }
      // The 3nn line of a credit is named by its 1nn twin.
      int32_t nn = 0;
      // For "RCI_DIS_312", the two characters at position 9 give 12 and the three at position 4
      // give "DIS", so the label is read from "RCI_DIS_112". A code shorter than 11 characters
      // keeps nn at 0.
      if (code.size() >= 11) TryStrToInt(code.substr(9, 2), nn);
      const auto nom = libelles.find("RCI_" + (code.size() >= 7 ? code.substr(4, 3) : std::string()) + Format("_1%.2d", nn));
      const std::string libelle = nom == libelles.end() ? std::string() : nom->second;
      v.Texte(racine, r.FormeEtNom());
      v.Texte(racine + "SIR", r.T("DOS_SIREN"));
      v.Texte(racine + "0", r.T("LSM_STA_LIB"));
      v.Texte(page + "23" + std::to_string(ligne), libelle, true, true);
      v.Montant(page + "24" + std::to_string(ligne), valeur, true);
      // A label starting with "AUT" gets a further text, taken from the member's "RCI_AUT_001" row
      // and written even when that row does not exist.
      if (libelle.rfind("AUT", 0) == 0) {
        const auto aut = libelles.find("RCI_AUT_001");
        v.Texte(page + "25" + std::to_string(ligne), aut == libelles.end() ? std::string() : aut->second, true, true);
      }
      const std::string l = Trim(libelle);
      // The key holds the order form first, then the upper-cased label that keeps unlike labels
      // apart. try_emplace leaves an existing entry alone, so the first spelling stays and only
      // the sum grows.
      credits.try_emplace({CleDOrdreLibelle(l), AnsiUpperCase(l)}, l, Currency()).first->second.second += valeur;
    }
    // Counts members, with or without credits, so this table has its own pages, apart from those
    // reckoned from c.
    ++vc;
    const std::string racine = "SC58CG°" + Page(Pages(vc, 7)) + "V" + std::to_string((vc - 1) % 7 + 1);
    v.Texte(racine, r.FormeEtNom());
    v.Texte(racine + "SIR", r.T("DOS_SIREN"));
    static const char* const ventils[3] = {"LSM_VENTIL1_2058CG", "LSM_VENTIL2_2058CG", "LSM_VENTIL3_2058CG"};
    for (int i = 0; i < 3; ++i) {
      v.Montant(racine + std::to_string(i + 2), r.M(ventils[i]));
      ventil[i] += r.M(ventils[i]);
    }
    v.Montant("SC58CGTOTGLE", cedees, false, true);
    v.Montant("SC58CGTOTGLF", utilisees, false, true);
    v.Montant("SC58CGTOTGLK", ventil[0], false, true);
    v.Montant("SC58CGTOTGLM", ventil[1], false, true);
    v.Montant("SC58CGTOTGLN", ventil[2], false, true);
  }

  // The parent's own row decides, besides the window, whether only the group's CVAE turnover is made.
  const auto mere = std::find_if(membres.begin(), membres.end(), [this](const TMembreGroupe& r) { return r.DosCode == FSocMere; });
  const bool cvae = UniquementGestionCVAE || (mere != membres.end() && mere->NonIntegre);
  bool resultat = false;
  if (cvae) {
    // Tot_CVAE_CA_REFE depends on the members' figures having been reloaded. Without that the
    // method leaves before the write block, so stored statements stay as they were.
    if (!MajEtatsGroupesFilles) {
      KelMessageDlg::Afficher("Les informations des sociétés membres n'ayant pas été rechargées, il est impossible de générer le CA de "
                              "référence du groupe.",
                              mtInformation, mbOKSeul);
      return;
    }
    // A zero turnover also ends the generation here, without deleting or writing anything.
    if (Tot_CVAE_CA_REFE + Tot_2059E_fictif == Currency()) return;
    v.Montant("CVAE_CH_GR", Tot_CVAE_CA_REFE + Tot_2059E_fictif);
  } else {
    if (FMillesimeGroupe > 2015) {
      int32_t s = 0;
      for (const auto& [cle, credit] : credits) {
        const auto& [libelle, somme] = credit;
        ++s;
        const std::string page = "SC58CG°" + Page(Pages(s, 4));
        const std::string ligne = std::to_string((s - 1) % 4 + 1);
        v.Texte(page + "26" + ligne, libelle, true, true);
        v.Montant(page + "27" + ligne, somme, true, true);
      }
      // The form needs as many pages as its longest table. With 9 credits, 3 members and 9 labels:
      // max(2, 3) = 3 pages.
      v.Montant("SNBPAGCG", Currency::DepuisEntier(std::max(Pages(std::max(c, vc), 7), Pages(s, 4))), false, true);
    }
    if (t > 0) v.Montant("SC58TS02", Currency::DepuisEntier(t));
    v.Montant("SC58RGHV", totCA, false, true);
    if (MajEtatsGroupesFilles) {
      v.Montant("CVAE_CH_GR", Tot_CVAE_CA_REFE + Tot_2059E_fictif);
      // The answer also governs the deletion further down: on a refusal the group's stored 2058-ER
      // and 2058-ES are kept.
      if (KelMessageDlg::Afficher("Générer la 2058-ER et la 2058-ES pour le groupe ?", mtConfirmation, mbYesNo) == mrYes) {
        resultat = true;
        // The totals of the refresh are summed for this generation only: a second one in the same opening
        // starts from them again.
        const auto er = TOT_BIC_2058ERF_;
        const auto es = TOT_BIC_2058ES_;
        const Currency cice7 = CICE_TOTAL7, cice8 = CICE_TOTAL8;
        // These steps work on the TOT_BIC_ and CICE_ members themselves, hence the copies taken
        // just above and put back after the values have been handed to v.
        CumulerTotauxMembres();
        MiseAjour2058ER();
        MiseAjour2058ES();
        CumulerCICESaisis();
        // operator[] adds a zero entry for a line without a total, so each line is written;
        // putting the saved map back removes these entries again.
        for (const std::string& l : LignesEcritesER(FMillesimeGroupe)) v.Montant("SC58ERM" + l, TOT_BIC_2058ERF_[l], false, true);
        for (const std::string& l : TCatalogueGroupeIS::LignesES()) v.Montant("SC58ESM" + l, TOT_BIC_2058ES_[l], false, true);
        v.Montant("SCICEENTDECGR", CICE_TOTAL7, false, true);
        v.Montant("SCICECIMGR", CICE_TOTAL8, false, true);
        TOT_BIC_2058ERF_ = er;
        TOT_BIC_2058ES_ = es;
        CICE_TOTAL7 = cice7;
        CICE_TOTAL8 = cice8;
      }
    } else {
      KelMessageDlg::Afficher("Les informations des sociétés membres n'ayant pas été rechargées, il est impossible de générer la "
                              "2058-ER, 2058CG, 2058-ES et le CA de référence pour le groupe.",
                              mtInformation, mbOKSeul);
    }
  }

  // Every value is ready: the previous ones go and the new ones are stored together, or nothing changes. The
  // window of the CVAE turnover alone rebuilds none of the group's forms and so removes none of them.
  TTransactionEcriture transaction(KELBdd::ObtenirBase(Compta));
  if (!UniquementGestionCVAE)
    for (const std::string& sql : SuppressionsFamilles()) KELBdd::ExecuterSQL(Compta, sql);
  // Follows resultat, so the stored result lines go only when new ones are waiting in the
  // generator.
  if (resultat) KELBdd::ExecuterSQL(Compta, SuppressionResultat());
  gen.SetFctCode("QGEN");
  gen.SousTitre = "Sociétés membres ";
  // Comes after the deletions: the new codes match the same patterns, and in month 0 they would be
  // deleted along with the previous ones.
  gen.Generer(true);
  // Stays the last step: the deletions and the new values are confirmed together, and an exception
  // before this point skips it.
  transaction.Valider();
}

}  // namespace kel
