// The partner annex of the 2072 return through the assistants' generator.
#include "yearend/partners/Associes2072.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/context/ComptesDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/Utf8.h"
#include "yearend/partners/Extras2072Immeubles.h"
#include "yearend/partners/Immeubles.h"
#include "yearend/partners/LectureAssocies.h"
#include "yearend/partners/Liens2072.h"

namespace kel {

// Returned by Generer2072, not thrown, when a single legal person is asked for and its SIRET is
// blank: that number is the key its stored row is searched by.
const char* const MsgSiretObligatoire2072 = "Le numéro SIRET est obligatoire pour la modification des extra-comptables !";
// Returned in two cases of a single-partner run: the code has no row in ASSOCIE, or the search for
// its stored row gives a negative number.
const char* const MsgAssocieNonTrouve2072 =
    "L'associé selectionné n'a pas été trouvé dans les extra-comptables. Son type à peut-être été changé ou il n'a jamais été généré.";

// Builds the prefix shared by the cells of one annex row, the number padded to three digits: part
// "72CA21" and number 3 give "72CA21°003", to which a suffix such as "NOM" is added. Writing and
// replacing both go through it, so a change of format must suit the rows already stored.
std::string CodeLigneAssocie2072(const std::string& Partie, int32_t Numero) { return Partie + Format("°%03d", Numero); }

namespace {

const char* const BaseAssocies2072 = "DB_D_COMPTA";
// Part 21 takes natural persons and the legal persons flagged PARTICULIER; part 81 takes the other
// legal persons. Each part has its own numbering.
const char* const Partie21 = "72CA21";
const char* const Partie81 = "72CA81";

std::string TexteAssocies2072(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// The label of a result category (0 "IS", 1 "BIC", 2 "BA"), stored under the category + 1.
std::string LibelleCategorie(int32_t Categorie) {
  // Category 1 looks up EDI_CODE 2. A code without a row gives an empty label, which Associe then
  // treats like any category other than "BA".
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_PLAQVR", "SELECT EDI_LIB FROM EDI_RFC WHERE EDI_CODE = " + TexteAssocies2072(std::to_string(Categorie + 1)));
  return q->Eof() ? std::string() : q->FieldByName("EDI_LIB").AsString();
}

std::string PaysAssocie2072(const std::string& Code) { return LibellePaysEDI(Code); }
// A blank birth country is read as France, whereas PaysAssocie2072 passes a blank address country
// on as it stands.
std::string PaysNaissance(const std::string& Code) { return LibellePaysEDI(Trim(Code).empty() ? "FR" : Code); }

// A person as a 2072 row shows it, read from ASSOCIE or from a usufructuary's own row.
struct TIdentite {
  bool Morale = false;
  std::string Titre, Nom, NomJF, Prenom, Depn, ComnCode, Comn, PaysN, Spi, Siret;
  bool Holding = false;
  int32_t Resultat = 0;
  // Dates are held as numbers, 0 meaning no date: TGenerationAssocies2072::Date writes nothing for
  // it.
  double Naissance = 0, Entree = 0, Sortie = 0;
  struct TAdresse {
    int32_t Numero = 0;
    std::string Voie, Cplt, Cp, Ville, Pays;
  } Debut, Fin;
  // The annex names a person by the birth name when there is one, else by Nom. Generer2072 applies
  // the same rule when it searches for a stored row, so the two must change together.
  std::string NomAnnexe() const { return Trim(NomJF).empty() ? Nom : NomJF; }
};

// The identity columns a partner and a usufructuary share, named Prefixe then the column; their name in ColonneNom.
TIdentite IdentiteColonnes(const TEnregAssocie2072& E, const std::string& Prefixe, const char* ColonneNom) {
  const auto c = [&Prefixe](const char* Colonne) { return Prefixe + Colonne; };
  TIdentite i;
  using TTexte = std::string TIdentite::*;
  // Member pointers paired with column suffixes let one loop fill the texts for both tables. Only
  // the name column differs: "ASS_" + "RS" for a partner, "USU_" + "NOM" for a usufructuary.
  const std::pair<TTexte, const char*> textes[] = {
      {&TIdentite::Titre, "TITRE"},   {&TIdentite::Nom, ColonneNom},  {&TIdentite::NomJF, "NOMJF"},
      {&TIdentite::Prenom, "PRENOM"}, {&TIdentite::Depn, "DEPN"},     {&TIdentite::ComnCode, "COMN_CODE"},
      {&TIdentite::Comn, "COMN"},     {&TIdentite::PaysN, "PAYSN"},   {&TIdentite::Spi, "SPI"},
      {&TIdentite::Siret, "SIRET"}};
  for (const auto& [membre, colonne] : textes) i.*membre = E.T(c(colonne));
  using TDate = double TIdentite::*;
  const std::pair<TDate, const char*> dates[] = {
      {&TIdentite::Naissance, "DATN"}, {&TIdentite::Entree, "DATE_ENTREE"}, {&TIdentite::Sortie, "DATE_SORTIE"}};
  for (const auto& [membre, colonne] : dates) i.*membre = E.N(c(colonne));
  i.Morale = E.B(c("MORALE"));
  i.Holding = E.B(c("HOLDING"));
  i.Resultat = E.E(c("RESULTAT"));
  return i;
}

TIdentite IdentiteAssocie(const TEnregAssocie2072& A) {
  TIdentite i = IdentiteColonnes(A, "ASS_", "RS");
  i.Debut = {A.E("ASS_NUMV"), A.T("ASS_NATV"), A.T("ASS_CPLT"), A.T("ASS_CP"), A.T("ASS_BUR"), A.T("ASS_PAYS")};
  // A partner's closing address is taken as stored, even when empty; only a usufructuary falls
  // back to the opening one.
  i.Fin = {A.E("ASS_NUMV_FIN"), A.T("ASS_NATV_FIN"), A.T("ASS_CPLT_FIN"), A.T("ASS_CP_FIN"), A.T("ASS_BUR_FIN"), A.T("ASS_PAYS_FIN")};
  return i;
}

TIdentite IdentiteUsufruitier(const TEnregAssocie2072& U) {
  TIdentite i = IdentiteColonnes(U, "USU_", "NOM");
  i.Debut = {U.E("USU_NUM_DEB"), U.T("USU_ADRESSE_DEB"), U.T("USU_CPLT_DEB"), U.T("USU_CP_DEB"), U.T("USU_VILLE_DEB"), U.T("USU_PAYS_DEB")};
  // The street alone decides: when it is blank the whole opening address is used again, even if
  // another closing column is filled. The two addresses are never mixed column by column.
  i.Fin = Trim(U.T("USU_ADRESSE_FIN")).empty()
              ? i.Debut
              : TIdentite::TAdresse{U.E("USU_NUM_FIN"), U.T("USU_ADRESSE_FIN"), U.T("USU_CPLT_FIN"), U.T("USU_CP_FIN"),
                                    U.T("USU_VILLE_FIN"), U.T("USU_PAYS_FIN")};
  return i;
}

std::string VoieAssocie2072(const TIdentite::TAdresse& A) { return FormaterAdresse(A.Numero, A.Voie); }

// Empty when the code is unknown. Callers test for that before they read the first element.
std::vector<TEnregAssocie2072> AssocieParCode(int32_t Code) { return LireEnregs2072(Format("SELECT * FROM ASSOCIE WHERE ASS_CODE = %d", Code)); }

// Writes the annex rows into the generator it is given, which must outlive it. For a single
// partner, the counter of its part, PartieAssocie and NumeroterUsufruitiersCommeTous have to be
// set before Associe is called; for a full run the defaults suit, and the partners are simply
// passed in order.
class TGenerationAssocies2072 {
public:
  explicit TGenerationAssocies2072(TGenererEcritureAssistant& G) : FG(G) {
    // Rows without an origin are the masters, which carry the identity for the rows that point to
    // them through USU_CODE_ORIG. They are loaded once here and looked up by Maitre.
    for (TEnregAssocie2072& u : LireEnregs2072("SELECT * FROM USUFRUITIER WHERE USU_CODE_ORIG = 0 OR USU_CODE_ORIG IS NULL"))
      FMaitres[u.E("USU_CODE")] = std::move(u);
    FRangs = RangsImmeubles();
  }

  // The last row number given in each part, shared by partners and usufructuaries. Numbers are
  // taken by pre-increment, so a caller that wants row n sets the counter to n - 1.
  int32_t N21 = 0, N81 = 0;
  // One partner generated again: the part of its own row (its usufructuaries of the other part are then numbered
  // by their own stored rows); null for every partner.
  const char* PartieAssocie = nullptr;

  void Texte(const std::string& Code, const std::string& Valeur, bool Reprise = false) {
    FG._AjouterExtraComptable(Code, 0, 0, Currency(), Valeur, Reprise, false);
  }
  void Nombre(const std::string& Code, double Valeur, bool Reprise = false) {
    FG._AjouterExtraComptable(Code, 0, 0, Currency::DepuisDouble(Valeur), "", Reprise, false);
  }
  void Date(const std::string& Code, double Valeur, bool Reprise = false) {
    // An absent date leaves no cell at all, rather than a cell holding 0.
    if (Valeur != 0) Nombre(Code, Valeur, Reprise);
  }

  // The row of a partner, its buildings and its usufructuaries.
  void Associe(const TEnregAssocie2072& A) {
    const TIdentite i = IdentiteAssocie(A);
    const bool particulier = i.Morale && A.B("ASS_PARTICULIER");
    // The PARTICULIER flag counts only for a legal person. A natural person goes to part 21, a
    // legal person with the flag to part 21 as well, and one without it to part 81.
    // NumeroterUsufruitiersCommeTous repeats this test and must agree with it.
    const bool partie21 = !i.Morale || particulier;
    // The partner takes its number before its usufructuaries take theirs, so in a full run a
    // partner on row 4 of part 21 with one usufructuary of the same part puts that one on row 5.
    const std::string l = partie21 ? CodeLigneAssocie2072(Partie21, ++N21) : CodeLigneAssocie2072(Partie81, ++N81);
    const std::string titre = NomTitre2072(i.Titre);
    Texte(l + "FJ", titre);
    if (!i.Morale) Texte(l + "NPFJ", titre);
    if (particulier) Texte(l + "RSFJ", titre);
    if (partie21) {
      Texte(l + "NOM", i.NomAnnexe());
      Texte(l + (i.Morale ? "RSNOM" : "NPNOM"), i.NomAnnexe());
      // With a birth name, NOM holds the birth name and MAR the current one; without it, NOM
      // already holds the current name and MAR is not written.
      if (!Trim(i.NomJF).empty()) Texte(l + "MAR", i.Nom);
    } else {
      Texte(l + "DEN", i.Nom);
    }
    if (!i.Morale) {
      Texte(l + "PRE", i.Prenom);
      Texte(l + "DEP", i.Depn);
      Texte(l + "CPNAI", i.ComnCode);
      Texte(l + "COP", i.Comn);
      Texte(l + "SPI", i.Spi);
      Texte(l + "PAYSNAI", PaysNaissance(i.PaysN));
      Date(l + "NAI", i.Naissance);
    } else {
      // The first nine characters of a SIRET are the SIREN, so the cell holds the company's number
      // despite its suffix.
      Texte(l + "SIRET", utf8::Debut(i.Siret, 9));
    }
    const std::vector<std::pair<const char*, std::string>> debut = {
        {"VOIE", VoieAssocie2072(i.Debut)}, {"COMPL", i.Debut.Cplt}, {"CP", i.Debut.Cp}, {"COM", i.Debut.Ville}, {"PAY", PaysAssocie2072(i.Debut.Pays)}};
    for (const auto& [s, v] : debut) {
      Texte(l + s, v);
      // Part 21 repeats the opening address under a second suffix that tells the kinds of person
      // apart: "VOIE" is also written as "RSVOIE" for a legal person or "NPVOIE" for a natural
      // one.
      if (partie21) Texte(l + (i.Morale ? "RS" : "NP") + s, v);
    }
    Texte(l + "ADR", VoieAssocie2072(i.Fin));
    Texte(l + "CPLT", i.Fin.Cplt);
    Texte(l + "CODP", i.Fin.Cp);
    Texte(l + "COMMUNE", i.Fin.Ville);
    Texte(l + "PAYS", PaysAssocie2072(i.Fin.Pays));
    Nombre(l + "PART01", A.N("ASS_NBPART"), true);
    Date(l + "DTENT", i.Entree);
    Date(l + "DTSOR", i.Sortie);
    if (!partie21) {
      Texte(l + "HOL", i.Holding ? "X" : "");
      const std::string categorie = LibelleCategorie(i.Resultat);
      Texte(l + "CRES", categorie);
      // This code is built apart from the row prefix: row 2 gives "72CA8°002BIC_IS_BA". N81 still
      // holds this partner's number here because its usufructuaries have not been numbered yet.
      // "BA" gives 2; another label, or none, gives 1.
      Nombre("72CA8°" + Format("%03d", N81) + "BIC_IS_BA", categorie == "BA" ? 2 : 1);
    }
    for (const char* s : {"COMP", "GER", "ADM"}) {
      // The cell suffix and the column suffix differ for the third role only: cells "ADM...",
      // columns "ASS_..._ADMIN".
      const std::string c = std::string(s) == "ADM" ? "ADMIN" : s;
      Texte(l + s + "NOM", A.T("ASS_NOM_" + c));
      Texte(l + s + "VOI", A.T("ASS_ADR_" + c));
      Texte(l + s + "CP", A.T("ASS_CP_" + c));
      Texte(l + s + "VIL", A.T("ASS_VILLE_" + c));
      Texte(l + s + "PAY", A.T("ASS_PAYS_" + c));
    }
    ImmeublesLies(l, A.E("ASS_CODE"), "A");
    // Kept last: the usufructuaries advance N21 and N81, and the cells above rely on the partner's
    // own number.
    Usufruitiers(l, A);
  }

  // One partner generated again: the rows its usufructuaries take in a run for every partner, by USU_CODE (the
  // partners and usufructuaries before them counted in each part as that run numbers them).
  void NumeroterUsufruitiersCommeTous(int32_t CodeAssocie) {
    // Replays the numbering of a full run without writing anything. If the first partner is in
    // part 21 with a usufructuary in part 81, and the second partner is in part 81, the
    // usufructuary gets row 1 of part 81 and the second partner row 2. The order of reading and
    // the part tests must stay those of Associe and Usufruitier, or the ranks found here drift
    // from the rows a full run writes.
    int32_t n21 = 0, n81 = 0;
    for (const TEnregAssocie2072& a : LireAssociesActifs("")) {
      ++(!a.B("ASS_MORALE") || a.B("ASS_PARTICULIER") ? n21 : n81);
      for (const TEnregAssocie2072& u : Usufruits(a.E("ASS_CODE"))) {
        const TEnregAssocie2072& m = *Maitre(u);
        // The conditional yields the counter itself, so the increment acts on the chosen part. The
        // part comes from the master row, as in Usufruitier.
        const int32_t n = ++(m.B("USU_MORALE") && !m.B("USU_PARTICULIER") ? n81 : n21);
        // The other partners are walked only to advance the counters; the ranks kept are those of
        // the requested partner's usufructuaries.
        if (a.E("ASS_CODE") == CodeAssocie) FRangsTous[u.E("USU_CODE")] = n;
      }
    }
  }

  void ListeImmeubles() {
    int32_t ii = 0;
    for (const TEnregAssocie2072& b : LireEnregs2072("SELECT * FROM IMMEUBLE ORDER BY IMM_CODE")) {
      // Counts every building in code order, with or without a rank, so the suffixes "01", "02"...
      // have no gaps and the two cells below describe the same building.
      ++ii;
      const auto r = FRangs.find(b.E("IMM_CODE"));
      // A building without a rank, or with a negative one, is shown as 0; ImmeublesLies follows
      // the same rule.
      Texte("72CA11NI" + Format("%02d", ii), std::to_string(r == FRangs.end() || r->second < 0 ? 0 : r->second));
      Texte("72CA21I" + Format("%02d", ii),
            FormaterAdresse(b.E("IMM_NUMV"), b.T("IMM_NATV")) + " " + b.T("IMM_CP") + " " + b.T("IMM_BUR"));
    }
  }

private:
  void ImmeublesLies(const std::string& Ligne, int32_t Code, const char* Nature) {
    std::string liste;
    // The join drops links to buildings that no longer exist. LIE_NATURE is needed because partner
    // codes ("A") and usufructuary codes ("U") share the column LIE_ENT_CODE.
    for (const TEnregAssocie2072& e : LireEnregs2072("SELECT L.IMM_CODE FROM LISTE_IMMEUBLE_ENTITE L INNER JOIN IMMEUBLE I ON L.IMM_CODE = I.IMM_CODE WHERE "
                                "L.LIE_NATURE = " + TexteAssocies2072(Nature) + " AND L.LIE_ENT_CODE = " + TexteAssocies2072(std::to_string(Code)))) {
      const auto r = FRangs.find(e.E("IMM_CODE"));
      // Ranks 1 and 3 give "1-3". Without any linked building the cell is not written.
      liste += (liste.empty() ? "" : "-") + std::to_string(r == FRangs.end() || r->second < 0 ? 0 : r->second);
    }
    if (!liste.empty()) Texte(Ligne + "IJG01", liste);
  }

  const TEnregAssocie2072* Maitre(const TEnregAssocie2072& U) const {
    // An origin of 0 means the row is its own master. When the master is not in the map, the row
    // passed in is returned itself, so the result is never null but may live only as long as that
    // argument.
    const int32_t orig = U.E("USU_CODE_ORIG");
    const auto m = FMaitres.find(orig != 0 ? orig : U.E("USU_CODE"));
    return m == FMaitres.end() ? &U : &m->second;
  }

  static std::vector<TEnregAssocie2072> Usufruits(int32_t CodeAssocie) {
    // The order by USU_CODE fixes the row numbers; the replay and the writing both read through
    // here so that they agree.
    return LireEnregs2072(Format("SELECT * FROM USUFRUITIER WHERE USU_CODE_NUPRO = %d ORDER BY USU_CODE", CodeAssocie));
  }

  void Usufruitiers(const std::string& Ligne, const TEnregAssocie2072& A) {
    const std::vector<TEnregAssocie2072> usus = Usufruits(A.E("ASS_CODE"));
    if (usus.empty()) {
      // Without usufructuary the partner holds full ownership: PP is marked, and none of the
      // bare-ownership cells below is written.
      Texte(Ligne + "PP", "X");
      return;
    }
    double total = 0;
    std::string noms;
    for (const TEnregAssocie2072& u : usus) {
      total += u.N("USU_NBPART");
      const TEnregAssocie2072& m = *Maitre(u);
      // The name comes from the master row, or, when that has none, from the partner the
      // usufructuary's own row refers to through ASS_CODE.
      if (!m.T("USU_NOM").empty()) {
        noms += " - " + m.T("USU_NOM") + " " + m.T("USU_PRENOM");
      } else if (u.E("ASS_CODE") != 0) {
        const std::vector<TEnregAssocie2072> a = AssocieParCode(u.E("ASS_CODE"));
        if (!a.empty()) noms += " - " + a[0].T("ASS_RS") + " " + a[0].T("ASS_PRENOM");
      }
    }
    Texte(Ligne + "NP", "X");
    Texte(Ligne + "USUNOM", noms);
    Nombre(Ligne + "NPNB", total);
    // With 100 shares, 30 of them under usufruct, 70 is written. With all 100 under usufruct the
    // remainder is 0 and -100 is written instead, so this case stays distinct from an empty one.
    const double reste = A.N("ASS_NBPART") - total;
    Nombre(Ligne + "PARTRF", reste != 0 ? reste : -total);
    for (const TEnregAssocie2072& u : usus) Usufruitier(u);
  }

  // The row of a usufructuary of the partner generated again that falls in the other part than the partner's: its own
  // stored row found again by its identity (replaced), the one a run for every partner gives it when the person holds
  // several there, else a row after those stored, so that no other partner's row is written over.
  int32_t LigneAutrePartie(const char* Partie, const TIdentite& I, int32_t CodeUsufruitier) {
    // The rows already given in this part during the run. They are passed to the search, so that
    // two usufructuaries with the same identity do not end up on one row.
    std::set<int32_t>& pris = FPris[Partie];
    const auto rang = FRangsTous.find(CodeUsufruitier);
    // The rank of a full run is handed over to choose between several stored rows of the same
    // person; -1 says that no rank is known.
    int32_t n = ChercherUsufruitier2072(Partie, I.Morale, I.NomAnnexe(), I.Prenom, I.Naissance, I.Siret, pris,
                                        rang == FRangsTous.end() ? -1 : rang->second);
    // Both maxima are needed, since a row given earlier in this run may lie beyond the last stored
    // one: last stored 4 and 5 already given lead to 6.
    if (n < 0) n = std::max(DerniereOccurrence2072(Partie), pris.empty() ? 0 : *pris.rbegin()) + 1;
    pris.insert(n);
    FG.RemplacerExtraComptables({CodeLigneAssocie2072(Partie, n)});
    return n;
  }

  void Usufruitier(const TEnregAssocie2072& U) {
    const TEnregAssocie2072& m = *Maitre(U);
    // The part is decided by the flags of the master usufructuary row, even when the identity
    // below is read from ASSOCIE.
    const bool partie81 = m.B("USU_MORALE") && !m.B("USU_PARTICULIER");
    TIdentite i;
    if (U.E("ASS_CODE") != 0) {
      const std::vector<TEnregAssocie2072> a = AssocieParCode(U.E("ASS_CODE"));
      // A usufructuary linked to a partner takes its whole identity from ASSOCIE, so a missing
      // partner cannot be replaced by the usufructuary's own columns. Generer2072 checks these
      // links beforehand; this throw guards the read of the first element.
      if (a.empty()) throw EGestion("L'associé n'existe pas");
      i = IdentiteAssocie(a[0]);
    } else {
      i = IdentiteUsufruitier(m);
    }
    const char* partie = partie81 ? Partie81 : Partie21;
    // Only a single-partner run has PartieAssocie set. A usufructuary of the partner's own part
    // follows on from its row by the counter, while one of the other part needs a searched row,
    // because that part's counter was never positioned. The comparison is made on the text, not on
    // the pointers.
    const std::string l = PartieAssocie != nullptr && std::string(partie) != PartieAssocie
                              ? CodeLigneAssocie2072(partie, LigneAutrePartie(partie, i, U.E("USU_CODE")))
                              : CodeLigneAssocie2072(partie, partie81 ? ++N81 : ++N21);
    const double parts = m.N("USU_NBPART");
    const std::string titre = NomTitre2072(i.Titre), siren = utf8::Debut(i.Siret, 9), paysN = i.Morale ? "" : PaysNaissance(i.PaysN);
    const std::string voie = VoieAssocie2072(i.Debut), pays = PaysAssocie2072(i.Debut.Pays), voieFin = VoieAssocie2072(i.Fin), paysFin = PaysAssocie2072(i.Fin.Pays);
    Texte(l + "FJ", titre);
    Texte(l + "NOM", i.NomAnnexe());
    if (i.Morale) {
      // Unlike a partner's row, a usufructuary's row gives a legal person DEN in both parts,
      // besides NOM.
      Texte(l + "DEN", i.Nom);
      Texte(l + "SIRET", siren);
    } else {
      if (!Trim(i.NomJF).empty()) Texte(l + "MAR", i.Nom);
      Texte(l + "PRE", i.Prenom);
      Texte(l + "COP", i.Comn);
      Texte(l + "PAYSNAI", paysN);
      Texte(l + "SPI", i.Spi);
      if (!i.Depn.empty()) Texte(l + "DEP", i.Depn);
      if (!i.ComnCode.empty()) Texte(l + "CPNAI", i.ComnCode);
    }
    Texte(l + "VOIE", voie);
    Texte(l + "COMPL", i.Debut.Cplt);
    Texte(l + "CP", i.Debut.Cp);
    Texte(l + "COM", i.Debut.Ville);
    Texte(l + "PAY", pays);
    Texte(l + "ADR", voieFin);
    Texte(l + "CPLT", i.Fin.Cplt);
    Texte(l + "CODP", i.Fin.Cp);
    Texte(l + "COMMUNE", i.Fin.Ville);
    Texte(l + "PAYS", paysFin);
    Date(l + "NAI", i.Naissance, true);
    Date(l + "DTENT", i.Entree, true);
    Date(l + "DTSOR", i.Sortie, true);
    Texte(l + "CRES", LibelleCategorie(i.Resultat));
    Texte(l + "HOL", i.Holding ? "X" : "");
    Texte(l + "USU", "X");
    Nombre(l + "USUNB", parts);
    Nombre(l + "PART01", parts, true);
    Nombre(l + "PARTRF", parts, true);
    // From here the identity is repeated under suffixes starting with "U". For a legal person the
    // cells that only suit a natural one are written empty, and for a natural person USIR is.
    Texte(l + "UFJ", titre);
    Texte(l + "UNOM", i.NomAnnexe());
    Texte(l + "UPRE", i.Morale ? "" : i.Prenom);
    Texte(l + "USIR", i.Morale ? siren : "");
    Texte(l + "UNAICP", i.Morale ? "" : i.ComnCode);
    Texte(l + "UNAIVIL", i.Morale ? "" : i.Comn);
    Texte(l + "UNAIPAY", paysN);
    Texte(l + "USPI", i.Morale ? "" : i.Spi);
    Texte(l + "UVOIE", voie);
    Texte(l + "UCP", i.Debut.Cp);
    Texte(l + "UVIL", i.Debut.Ville);
    Texte(l + "UPAY", pays);
    Texte(l + "UVOIECH", voieFin);
    Texte(l + "UCPCH", i.Fin.Cp);
    Texte(l + "UVILCH", i.Fin.Ville);
    Texte(l + "UPAYCH", paysFin);
    if (!i.Morale) Date(l + "UNAIDT", i.Naissance, true);
    // The links are searched by the usufructuary's own code, not by its master's.
    ImmeublesLies(l, U.E("USU_CODE"), "U");
    // Part 21 rows need the same values a second time under "RS" or "NP", as Associe does for
    // partners: row 5 of a natural person gives "72CA21°005NPVOIE".
    if (!partie81) {
      const std::string p = l + (i.Morale ? "RS" : "NP");
      const std::vector<std::pair<const char*, std::string>> doubles = {
          {"FJ", titre},      {"NOM", i.NomAnnexe()}, {"VOIE", voie},         {"COMPL", i.Debut.Cplt}, {"CP", i.Debut.Cp},
          {"COM", i.Debut.Ville}, {"PAY", pays},      {"UFJ", titre},         {"UNOM", i.NomAnnexe()}, {"UVOIE", voie},
          {"UCOMPL", i.Debut.Cplt}, {"UCP", i.Debut.Cp}, {"UCOM", i.Debut.Ville}, {"UPAY", pays}};
      for (const auto& [s, v] : doubles) Texte(p + s, v);
    }
  }

  TGenererEcritureAssistant& FG;
  // The rows of the other part given in this run, by part; the rows of a run for every partner, by USU_CODE.
  std::map<std::string, std::set<int32_t>> FPris;
  // Filled only for a single-partner run; empty otherwise, and then not consulted.
  std::map<int32_t, int32_t> FRangsTous;
  std::map<int32_t, TEnregAssocie2072> FMaitres;
  // Building code to rank, as returned by RangsImmeubles; a missing or negative entry is written
  // as 0.
  std::map<int32_t, int32_t> FRangs;
};

// The usufructuaries of the partners generated that name a partner missing from ASSOCIE stop the generation before
// anything is deleted.
void ControlerLiensUsufruitiers(const std::vector<TEnregAssocie2072>& Associes) {
  // A link of 0 means that the usufructuary carries its own identity, so the query leaves those
  // rows out. One broken link among the partners passed in stops the whole run.
  for (const TEnregAssocie2072& a : Associes)
    for (const TEnregAssocie2072& u : LireEnregs2072(Format("SELECT ASS_CODE FROM USUFRUITIER WHERE USU_CODE_NUPRO = %d AND ASS_CODE <> 0", a.E("ASS_CODE"))))
      if (AssocieParCode(u.E("ASS_CODE")).empty()) throw EGestion("L'associé n'existe pas");
}

}  // namespace

// Returns an empty text on success and a message when the requested partner cannot be generated; a
// broken usufructuary link raises EGestion instead. Code 0 means every partner.
std::string Generer2072(int32_t CodeAssocie, TGenererEcritureAssistant& Generateur) {
  const std::string selection = CodeAssocie != 0 ? Format("ASS_CODE = %d", CodeAssocie) : std::string();
  const double totalParts = TotalPartsAssocies();
  Generateur.CreerTableTemporaire();
  TGenerationAssocies2072 g(Generateur);
  std::vector<TEnregAssocie2072> associes;
  if (CodeAssocie != 0) {
    const std::vector<TEnregAssocie2072> a = AssocieParCode(CodeAssocie);
    if (a.empty()) return MsgAssocieNonTrouve2072;
    const bool morale = a[0].B("ASS_MORALE"), particulier = a[0].B("ASS_PARTICULIER");
    if (morale && Trim(a[0].T("ASS_SIRET")).empty()) return MsgSiretObligatoire2072;
    // Same choice of name as TIdentite::NomAnnexe, since the stored row carries that name.
    const std::string nom = Trim(a[0].T("ASS_NOMJF")).empty() ? a[0].T("ASS_RS") : a[0].T("ASS_NOMJF");
    // A legal person is found by its SIRET, a natural one by name, first name and birth date. If
    // these changed since the last generation, the stored row may not be found and the caller gets
    // the message.
    const int32_t numero = morale ? ChercherPersonneMorale(a[0].T("ASS_SIRET"))
                                  : ChercherPersonnePhysique(nom, a[0].T("ASS_PRENOM"), a[0].N("ASS_DATN"));
    if (numero < 0) return MsgAssocieNonTrouve2072;
    associes = LireAssociesActifs(selection);
    ControlerLiensUsufruitiers(associes);
    const bool partie21 = !morale || particulier;
    // The partner's stored row goes when its new one is written (not before the preview).
    Generateur.RemplacerExtraComptables({CodeLigneAssocie2072(partie21 ? Partie21 : Partie81, numero)});
    // Associe increments first, so a stored row 7 needs a counter of 6 for the partner to land on
    // 7 again. The other part's counter stays at 0: LigneAutrePartie numbers that part.
    if (numero > 0) (partie21 ? g.N21 : g.N81) = numero - 1;
    g.PartieAssocie = partie21 ? Partie21 : Partie81;
    // Must come before Associe, whose usufructuaries of the other part consult these ranks.
    g.NumeroterUsufruitiersCommeTous(CodeAssocie);
  } else {
    associes = LireAssociesActifs(selection);
    ControlerLiensUsufruitiers(associes);
    // The stored lists go when the new ones are written (not before the preview).
    Generateur.RemplacerExtraComptables({"72CA21", "72CA81"}, {"SSCINBASSOC", "SCINBPARTS", "72CA8NBPAGE", "72CA2NBPAGE"});
  }
  for (const TEnregAssocie2072& a : associes) g.Associe(a);
  g.ListeImmeubles();
  // The counters stand for the whole annex only once every partner has been written, and only in a
  // full run; a single-partner run leaves these totals alone. N21 and N81 include the
  // usufructuaries' rows, whereas the partner counts do not.
  if (CodeAssocie == 0) {
    g.Nombre("72CA2NBPAGE", g.N21);
    g.Nombre("72CA8NBPAGE", g.N81);
    g.Nombre("SSCINBASSOC", static_cast<double>(associes.size()));
    g.Nombre("CRM_NBASS", static_cast<double>(associes.size()));
  }
  // Written in both kinds of run, since the total was read over the partners as a whole and not
  // over the selection; a total of 0 leaves no cell.
  if (totalParts != 0) g.Nombre("SCINBPARTS", totalParts, true);
  Generateur.SetFctCode("QGEN");
  // Nothing to write in their place: the replaced values go at once.
  if (Generateur.NombreExtraComptable() == 0) Generateur.SupprimerExtraComptablesRemplaces();
  return {};
}

}  // namespace kel
