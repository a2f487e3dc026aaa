/*
 * Turns the partners read from the open dossier into coded extra-accounting values held by a
 * TGenererEcritureAssistant. Each generation wraps the generator in a TValeurs, names the stored
 * values it replaces, works out a code prefix from each partner's page and line, adds its cells
 * under that prefix, and ends with Terminer. ContexteAssociesDossier and NbAnneesListeAssocies
 * come first, since their results are arguments of the list generation. A code prefix appears
 * twice, where values are added and in the list given to Remplacer, and both must change together.
 */
#include "yearend/partners/ListesAssocies.h"

#include <algorithm>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "yearend/partners/LectureAssocies.h"

namespace kel {

const char* const MsgExerciceDecale2065 =
    "Vous êtes sur un exercice décalé. Désirez-vous, sur la 2065Bis, une génération d'extra comptable par année ? (Double les associés)";

namespace {

std::string TexteListesAssocies(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// The values a generation buffers. The stored values it replaces (codes beginning with a prefix, or given) go
// when the generation is written, not before its preview; with nothing buffered in their place they go at once.
class TValeurs {
public:
  // Keeps a reference, so the generator must outlive this object. Build it before buffering
  // anything: it sets up the temporary table and the function code.
  explicit TValeurs(TGenererEcritureAssistant& G) : FG(G) {
    FG.CreerTableTemporaire();
    FG.SetFctCode("QGEN");
  }
  // Prefixes take whole families of codes; Codes names single values, for a family whose prefix is
  // shared with values that must stay, as in the 2036 list.
  void Remplacer(const std::vector<std::string>& Prefixes, const std::vector<std::string>& Codes = {}) {
    FG.RemplacerExtraComptables(Prefixes, Codes);
  }
  // No destructor calls this, so a generation must end with it. Otherwise a dossier with no
  // partner left to list would keep its former values.
  void Terminer() {
    if (FG.NombreExtraComptable() == 0) FG.SupprimerExtraComptablesRemplaces();
  }
  void Texte(const std::string& Code, const std::string& Valeur) { FG._AjouterExtraComptable(Code, 0, 0, Currency(), Valeur, false, false); }
  // Dates pass through here too, as their day number.
  void Nombre(const std::string& Code, double Valeur) {
    FG._AjouterExtraComptable(Code, 0, 0, Currency::DepuisDouble(Valeur), "", false, false);
  }

private:
  TGenererEcritureAssistant& FG;
};

// At least two digits: 3 gives "03" and 12 gives "12".
std::string Deux(int32_t N) { return Format("%02d", N); }
int32_t Annee(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}

std::string NomAssocie(const TEnregAssocie2072& A) {
  return A.B("ASS_MORALE") ? A.T("ASS_RS") : Trim(A.T("ASS_RS")) + " " + Trim(A.T("ASS_PRENOM"));
}
std::string Rue(const TEnregAssocie2072& A) { return VoieAssocie(A.E("ASS_NUMV"), A.T("ASS_NATV")); }
// An empty country of birth counts as "FR". Address countries get no such default, except in the
// 65G list, which writes "FRANCE".
std::string PaysNaissance(const TEnregAssocie2072& A) { return LibellePaysEDI(Trim(A.T("ASS_PAYSN")).empty() ? "FR" : A.T("ASS_PAYSN")); }

std::vector<TEnregAssocie2072> AssociesMarques() { return LireAssociesActifs("ASS_REP3165 = TRUE"); }

// True for the charts whose list is the 31B or 65G family, corporate tax included despite the
// name. "AGR" belongs here only under 'S'; otherwise it goes on to the 39F or S43D list, chosen by
// the regime.
bool ListesImpotRevenu(const TContexteAssocies& C) {
  const std::string& p = C.Plan;
  return p == "BIC" || p == "SCI" || p == "SCM" || p == "BNC" || p == "BNA" || p == "NOT" || (p == "AGR" && C.Imposition == 'S');
}

}  // namespace

TContexteAssocies ContexteAssociesDossier() {
  // The values are matched by position with the fields of TContexteAssocies, so their order must
  // follow its declaration.
  return TContexteAssocies{PlanReferenceDossier(), ImpositionDossier(), RegimeFiscalDossier(), DebutExercice(), FinExercice()};
}

int32_t NbAnneesListeAssocies(const TContexteAssocies& C) {
  if (C.Imposition != 'S') return 0;
  // The years are compared first, so the question appears only for an exercise such as 1 July to
  // 30 June. Any answer but Yes leaves one pass, dated with the start year.
  if (Annee(C.Debut) != Annee(C.Fin) && KelMessageDlg::Afficher(MsgExerciceDecale2065, mtInformation, mbYesNo) == mrYes) return 2;
  return 1;
}

TPageListe PageListeAssocies(int32_t Rang, int32_t ParPage) {
  const int32_t index = Rang > ParPage ? (Rang - 1) / ParPage : 0;
  return TPageListe{index == 0 ? std::string() : Format("°%03d", index + 1), Rang - index * ParPage};
}

void GenererListeAssocies(TGenererEcritureAssistant& Generateur, const TContexteAssocies& C, int32_t NbAnnees) {
  TValeurs v(Generateur);
  Generateur.SousTitre = " Associés ";
  // All the families go, not just the one about to be written, so a change of chart, taxation or
  // regime leaves no list of another form behind. "S43D" needs no twin without the S because its
  // later pages keep it.
  v.Remplacer({"S65G", "65G", "S31B", "31B", "S39F", "39F", "S43D"});
  int32_t premier = 0, second = 0;
  for (const TEnregAssocie2072& a : AssociesMarques()) {
    const std::string nom = NomAssocie(a), rue = Rue(a);
    if (ListesImpotRevenu(C)) {
      if (C.Imposition == 'R') {
        const TPageListe p = PageListeAssocies(++premier, 5);
        const std::string prefixe = p.Suffixe.empty() ? "S31B" : "31B" + p.Suffixe;
        const int32_t base = p.Ligne == 5 ? 15 : 1 + 3 * (p.Ligne - 1);
        v.Texte(prefixe + Deux(base) + "1", nom);
        v.Texte(prefixe + Deux(p.Ligne == 5 ? 16 : base + 1) + "1", rue);
        v.Texte(prefixe + Deux(p.Ligne == 5 ? 16 : base + 2) + "0", a.T("ASS_CP"));
        v.Texte(prefixe + (p.Ligne == 5 ? Deux(16) + "2" : Deux(base + 2) + "1"), a.T("ASS_BUR"));
      } else {
        for (int32_t passe = 1; passe <= NbAnnees; ++passe) {
          const TPageListe p = PageListeAssocies(++second, 12);
          // The line is a single character, 10 to 12 becoming A to C. The string must be as long
          // as the page size given just above, or the index would run past it.
          const std::string prefixe = std::string(p.Suffixe.empty() ? "S65G" : "65G") + "123456789ABC"[p.Ligne - 1];
          // Named cells put the page before the cell name, "S65G1QUA" then "65G1°002_QUA", whereas
          // the numbered cells put it last, "65G10°002".
          const std::string base = prefixe + p.Suffixe + (p.Suffixe.empty() ? "" : "_");
          v.Texte(prefixe + "0" + p.Suffixe, nom);
          v.Texte(prefixe + "1" + p.Suffixe, a.T("ASS_BUR"));
          v.Nombre(prefixe + "2" + p.Suffixe, a.N("ASS_NBPART"));
          v.Texte(prefixe + "3" + p.Suffixe, std::to_string(Annee(passe == 1 ? C.Debut : C.Fin)));
          v.Texte(base + "QUA", a.T("ASS_PROF"));
          // In this family ADR takes the complement and COMPL the street, the other way round from
          // the 39F and S43D lists.
          v.Texte(base + "ADR", a.T("ASS_CPLT"));
          v.Texte(base + "COMPL", rue);
          v.Texte(base + "CP", a.T("ASS_CP"));
          v.Texte(base + "PAYS", Trim(a.T("ASS_PAYS")).empty() ? std::string("FRANCE") : LibellePaysEDI(a.T("ASS_PAYS")));
        }
      }
    } else if (C.Regime != "RN") {
      const TPageListe p = PageListeAssocies(++premier, 4);
      // The fifth partner opens page 2: its name goes to "39F11°002" and its street to
      // "39F1°002_ADR", against "S39F11" and "S39F1ADR" for the first.
      const std::string prefixe = (p.Suffixe.empty() ? "S39F" : "39F") + std::to_string(p.Ligne);
      const std::string mot = p.Suffixe.empty() ? "" : "_";
      v.Texte(prefixe + "1" + p.Suffixe, nom);
      v.Texte(prefixe + p.Suffixe + mot + "ADR", rue);
      v.Texte(prefixe + p.Suffixe + mot + "COMPL", a.T("ASS_CPLT"));
      v.Texte(prefixe + p.Suffixe + mot + "CP", a.T("ASS_CP"));
      v.Texte(prefixe + p.Suffixe + mot + "VILLE", a.T("ASS_BUR"));
    } else {
      for (int32_t passe = 1; passe <= NbAnnees; ++passe) {
        const TPageListe p = PageListeAssocies(++second, 10);
        const std::string l = std::to_string(p.Ligne);
        v.Texte("S43D" + Deux(p.Ligne) + "1" + p.Suffixe, nom);
        v.Texte("S43D" + l + "COMPL" + p.Suffixe, a.T("ASS_CPLT"));
        v.Texte("S43D" + l + "ADR" + p.Suffixe, rue);
        v.Texte("S43D" + l + "CP" + p.Suffixe, a.T("ASS_CP"));
        v.Texte("S43D" + l + "VILLE" + p.Suffixe, a.T("ASS_BUR"));
      }
    }
  }
  v.Terminer();
}

void GenererDetailAssocies(TGenererEcritureAssistant& Generateur, const TContexteAssocies& C) {
  // The page size must match the form the blocks are printed on: 4 or 2 for some charts outside
  // corporate tax, 5 for the rest.
  int32_t parPage = 5;
  if (C.Imposition != 'S' && (C.Plan == "BNC" || C.Plan == "BNA" || C.Plan == "NOT")) parPage = 4;
  else if (C.Imposition != 'S' && C.Plan == "AGR" && C.Regime == "RS") parPage = 2;
  const double total = TotalPartsAssocies();
  TValeurs v(Generateur);
  Generateur.SousTitre = " Associés ";
  // The character after PM or PP is part of the prefix ("0" on the first page, "°" on the others),
  // so codes that merely begin with these two letters are left alone.
  v.Remplacer({"PM0", "PP0", "PM°", "PP°"});
  int32_t rang = 0;
  bool morale = false;
  for (const TEnregAssocie2072& a : AssociesMarques()) {
    // Each kind is numbered from 1 on its own pages. This relies on the partners of one kind being
    // read together: if the kinds alternated, the restarted rank would give the same codes again.
    if (a.B("ASS_MORALE") != morale) {
      morale = a.B("ASS_MORALE");
      rang = 0;
    }
    const TPageListe p = PageListeAssocies(++rang, parPage);
    // With 5 a page, the first natural person has codes starting "PP01" and the sixth "PP°00201";
    // two more digits name the cell.
    const std::string b = (morale ? "PM" : "PP") + p.Suffixe + Deux(p.Ligne);
    v.Texte(b + "01", a.T("ASS_RS"));
    if (!morale) v.Texte(b + "02", a.T("ASS_PRENOM"));
    v.Texte(b + "03", Rue(a));
    v.Texte(b + "04", a.T("ASS_CPLT"));
    v.Texte(b + "05", a.T("ASS_CP"));
    v.Texte(b + "06", a.T("ASS_BUR"));
    v.Texte(b + "07", LibellePaysEDI(a.T("ASS_PAYS")));
    v.Texte(b + "08", morale ? utf8::Debut(a.T("ASS_SIRET"), 9) : a.T("ASS_SPI"));
    // The cells from 09 on exist for natural persons only.
    if (morale) continue;
    v.Nombre(b + "09", a.N("ASS_DATN"));
    v.Texte(b + "10", a.T("ASS_COMN"));
    v.Texte(b + "11", a.T("ASS_DEPN"));
    v.Texte(b + "12", PaysNaissance(a));
    // 50 shares of 200 give 25. Without a total the cell is left out, which also avoids a division
    // by zero.
    if (total != 0) v.Nombre(b + "13", a.N("ASS_NBPART") * 100 / total);
    if (a.B("ASS_GERANT")) v.Texte(b + "20", "X");
  }
  v.Terminer();
}

void GenererAssocies10Pourcent(TGenererEcritureAssistant& Generateur) {
  const double total = TotalPartsAssocies();
  TValeurs v(Generateur);
  v.Remplacer({"S65PP", "S65PM", "65PP", "65PM"});
  int32_t nbPM = 0, nbPP = 0, i = 0, j = 0;
  double partsPM = 0, partsPP = 0;
  for (const TEnregAssocie2072& a : LireAssociesActifs()) {
    const bool morale = a.B("ASS_MORALE");
    const double parts = a.N("ASS_NBPART");
    // Counted before the threshold test, so these totals cover the small holders too; only
    // partners without shares are left out. The conditional picks which counter and which sum to
    // increase.
    if (parts != 0) (morale ? nbPM : nbPP) += 1, (morale ? partsPM : partsPP) += parts;
    // Exactly ten per cent is kept: 20 shares of 200 pass, 19 do not. i and j advance only after
    // this test, so the blocks are numbered without gaps.
    if (total == 0 || parts * 100 / total < 10) continue;
    std::string b;
    if (morale) {
      ++j;
      const int32_t index = (j - 1) / 4;
      // The first 12 legal persons are numbered straight through, which fills three pages of 4.
      // The 13th has index 3 and becomes "65PM1°004", the page number following on from those
      // three.
      b = j <= 12 ? "S65PM" + Deux(j) : "65PM" + std::to_string(j - 4 * index) + Format("°%03d", index + 1);
      v.Texte(b + "FOR", NomTitre2072(a.T("ASS_TITRE")));
      v.Texte(b + "DEN", a.T("ASS_RS"));
      v.Texte(b + "SIR", utf8::Debut(a.T("ASS_SIRET"), 9));
    } else {
      ++i;
      const int32_t index = (i - 1) / 2;
      // The same scheme with 2 a page: 6 on the first three pages, then the 7th is "65PP1°004".
      b = i <= 6 ? "S65PP" + Deux(i) : "65PP" + std::to_string(i - 2 * index) + Format("°%03d", index + 1);
      v.Texte(b + "TIT", NomTitre2072(a.T("ASS_TITRE")));
      // When ASS_NOMJF is filled it takes the NOM cell and ASS_RS moves to MAR; otherwise ASS_RS
      // is in NOM and MAR is not written.
      const bool jf = !Trim(a.T("ASS_NOMJF")).empty();
      v.Texte(b + "NOM", jf ? a.T("ASS_NOMJF") : a.T("ASS_RS"));
      if (jf) v.Texte(b + "MAR", a.T("ASS_RS"));
      v.Texte(b + "PRE", a.T("ASS_PRENOM"));
      if (a.N("ASS_DATN") != 0) v.Nombre(b + "NAI", a.N("ASS_DATN"));
      v.Texte(b + "DEP", a.T("ASS_DEPN"));
      v.Texte(b + "COP", a.T("ASS_COMN"));
      v.Texte(b + "PAN", PaysNaissance(a));
    }
    v.Nombre(b + "PAR", parts);
    v.Nombre(b + "NUV", a.N("ASS_NUMV"));
    v.Texte(b + "LIV", a.T("ASS_NATV"));
    v.Texte(b + "CP", a.T("ASS_CP"));
    v.Texte(b + "COM", a.T("ASS_BUR"));
    v.Texte(b + "PAY", LibellePaysEDI(a.T("ASS_PAYS")));
  }
  v.Nombre("S65NBASS", nbPM);
  v.Nombre("65NBASSPP", nbPP);
  v.Nombre("S65NBPAR", partsPM);
  v.Nombre("65NBPARPP", partsPP);
  v.Nombre("CRM_NBASS", nbPM + nbPP);
  // Both divisions round up. Five natural persons need 3 pages and five legal persons 2; the two
  // kinds share the pages, so the larger number counts.
  const int32_t pagesPP = i != 0 ? (i + 1) / 2 : 0, pagesPM = j != 0 ? (j + 3) / 4 : 0;
  v.Nombre("S65NBPAG", std::max(pagesPP, pagesPM));
  v.Terminer();
}

void GenererAssocies2035(TGenererEcritureAssistant& Generateur) {
  const double total = TotalPartsAssocies();
  TValeurs v(Generateur);
  v.Remplacer({"35AS"});
  int32_t c = 0;
  for (const TEnregAssocie2072& a : LireAssociesActifs()) {
    const TPageListe p = PageListeAssocies(++c, 8);
    // The page suffix closes the code in this family: the ninth partner's name goes to
    // "35AS011°002".
    const std::string l = "35AS" + Deux(p.Ligne);
    const std::string titre = Trim(NomTitre2072(a.T("ASS_TITRE")));
    v.Texte(l + "1" + p.Suffixe, a.B("ASS_MORALE") ? titre + " " + Trim(a.T("ASS_RS"))
                                                     : titre + " " + Trim(a.T("ASS_RS")) + " " + Trim(a.T("ASS_PRENOM")));
    v.Texte(l + "_ADR" + p.Suffixe, a.T("ASS_CPLT"));
    v.Texte(l + "_COMPL" + p.Suffixe, std::to_string(a.E("ASS_NUMV")) + " " + Trim(a.T("ASS_NATV")));
    v.Texte(l + "_CP" + p.Suffixe, a.T("ASS_CP"));
    v.Texte(l + "2" + p.Suffixe, a.T("ASS_BUR"));
    if (total != 0) v.Nombre(l + "6" + p.Suffixe, a.N("ASS_NBPART") * 100 / total);
  }
  v.Terminer();
}

void GenererAssocies2036(TGenererEcritureAssistant& Generateur) {
  const double total = TotalPartsAssocies();
  TValeurs v(Generateur);
  {
    // The family's codes: "36°", three page characters, then "23" or "N".
    std::vector<std::string> codes;
    // LIKE only narrows the rows to the "36°" family; the test in the loop picks out the partner
    // cells, and other values of the family stay stored.
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE " + TexteListesAssocies("36°%"));
    for (; !q->Eof(); q->Next()) {
      const std::string code = q->FieldByName("EC_CODE").AsString(), suite = utf8::Milieu(code, 6, 2);
      // Positions count characters, not bytes, since "°" takes two bytes in UTF-8: characters 4 to
      // 6 are the page and the cell starts at the seventh.
      if (utf8::Milieu(code, 3, 3).size() == 3 && (suite == "23" || suite.rfind('N', 0) == 0)) codes.push_back(code);
    }
    codes.push_back("365NBPAGE");
    codes.push_back("SCMNBPARTS");
    v.Remplacer({}, codes);
  }
  int32_t numero = 0, page = 1, ligne = 0;
  const std::vector<TEnregAssocie2072> associes = LireAssociesActifs(std::string(), "ASS_RS, ASS_PRENOM");
  for (const TEnregAssocie2072& a : associes) {
    if (++ligne > 8) {
      ++page;
      ligne = 1;
    }
    ++numero;
    const std::string pp = Format("%03d", page), n = std::to_string(ligne);
    v.Texte("36°" + pp + "N" + n, std::to_string(numero));
    const std::string r = "36°" + pp + "23" + n;
    const bool morale = a.B("ASS_MORALE");
    v.Texte(r + "1", morale ? a.T("ASS_RS") : a.T("ASS_RS") + " " + a.T("ASS_PRENOM"));
    if (morale) v.Texte(r + "10", utf8::Debut(a.T("ASS_SIRET"), 9));
    v.Nombre(r + "3", a.N("ASS_NBPART"));
    v.Texte(r + "7", std::to_string(a.E("ASS_NUMV")) + " " + Trim(a.T("ASS_NATV") + " " + a.T("ASS_CPLT")));
    v.Texte(r + "8", a.T("ASS_CP"));
    v.Texte(r + "9", a.T("ASS_PROF"));
    v.Texte(r + "11", a.T("ASS_BUR"));
    v.Texte(r + "12", LibellePaysEDI(a.T("ASS_PAYS")));
    v.Texte(r + "13", NomTitre2072(a.T("ASS_TITRE")));
  }
  // page starts at 1, so without this test an empty list would announce one page.
  if (!associes.empty()) v.Nombre("365NBPAGE", page);
  if (total != 0) v.Nombre("SCMNBPARTS", total);
  v.Terminer();
}

}  // namespace kel
