/*
 * Loads, proposes, checks, stores and deletes the usufructuaries of a bare owner, through SQL text
 * run on DB_D_COMPTA. A stored row takes its identity from one of three places: its own columns,
 * the ASSOCIE row named by ASS_CODE, or the USUFRUITIER row named by USU_CODE_ORIG. Loading
 * resolves that choice, and saving writes back just the link or the full columns to match. The
 * column lists tie the steps together: they shape the blank record, the reading of a row and part
 * of the writing. Saving runs neither the ceiling test nor the field checks, so a caller must do
 * both beforehand.
 */
#include "yearend/partners/Usufruitiers.h"

#include <cmath>
#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/partners/UtilsAssocie.h"

namespace kel {

const char* const MsgPlafondUsufruit =
    "Le nombre de parts de l'associé doit être supérieur ou égal au total de celui de ses usufruitiers !";

namespace {

const char* const BaseUsufruitiers = "DB_D_COMPTA";

}  // namespace

// The stored sum already counts the edited usufructuary at its old figure, so NbPartInitiales must
// be the figure now in the table: it is taken off before NbPartSaisi is added.
bool PlafondUsufruitRespecte(int32_t Associe, double NbPartAss, double NbPartSaisi, double NbPartInitiales) {
  double total = 0;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        BaseUsufruitiers, Format("SELECT SUM(USU_NBPART) AS TOTAL FROM USUFRUITIER WHERE USU_CODE_NUPRO = %d", Associe));
    // SUM over no row still returns one row, holding NULL, so a partner without usufructuaries
    // keeps a total of 0.
    if (!q->Eof() && !q->FieldByName("TOTAL").IsNull()) total = q->FieldByName("TOTAL").AsFloat();
  }
  // Shares carry four decimals: compared at that precision, so that 60 + 40 is not taken for more than 100.
  const double apres = std::round((total + NbPartSaisi - NbPartInitiales) * 10000.0);
  // Reaching the ceiling exactly is accepted. With 100 shares, 100 already stored and one holder
  // going from 40 to 30.5, the sides are 905000 and 1000000, so it passes; going from 40 to 40.5
  // gives 1005000 and fails.
  return apres <= std::round(NbPartAss * 10000.0);
}

void SupprimerUsufruitier(int32_t UsuCode) {
  // The usufructuary itself heads the list, so one loop serves it and the rows that share it. One
  // level of sharing is followed, which suits rows made from CandidatsUsufruit: it proposes no
  // usufructuary that has an origin of its own.
  std::vector<int32_t> codes{UsuCode};
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(BaseUsufruitiers, Format("SELECT USU_CODE FROM USUFRUITIER WHERE USU_CODE_ORIG = %d", UsuCode));
    for (; !q->Eof(); q->Next()) codes.push_back(q->FieldByName("USU_CODE").AsInteger());
  }
  // The codes are collected, and the query destroyed with its block, before the transaction
  // starts.
  TTransactionEcriture transaction(KELBdd::ObtenirBase(BaseUsufruitiers));
  for (const int32_t code : codes) {
    // The code is compared as quoted text here, and the nature 'U' keeps links of other natures
    // that bear the same code.
    KELBdd::ExecuterSQL(BaseUsufruitiers, Format("DELETE FROM LISTE_IMMEUBLE_ENTITE WHERE LIE_NATURE = 'U' AND LIE_ENT_CODE = '%d'", code));
    KELBdd::ExecuterSQL(BaseUsufruitiers, Format("DELETE FROM USUFRUITIER WHERE USU_CODE = %d", code));
  }
  // Validated once, after the last code, so that a sharer's row does not outlive the origin row
  // its identity is read from.
  transaction.Valider();
}

// These names serve both as map keys and as SQL column names: a name added here must exist in
// USUFRUITIER, since it is read from the row and written back as it stands.
const std::vector<std::string> ColonnesTexteUsufruitier = {
    "USU_TITRE",   "USU_NOM",       "USU_PRENOM",     "USU_SIRET",    "USU_NOMJF",    "USU_DEPN",        "USU_COMN_CODE",
    "USU_COMN",    "USU_PAYSN",     "USU_ADRESSE_DEB", "USU_CPLT_DEB", "USU_CP_DEB",   "USU_VILLE_DEB",   "USU_PAYS_DEB",
    "USU_CODE_INSEE", "USU_ADRESSE_FIN", "USU_CPLT_FIN", "USU_CP_FIN", "USU_VILLE_FIN", "USU_PAYS_FIN", "USU_NUM_CPT",
    "USU_NUM_CPT_ICC", "USU_SPI"};
const std::vector<std::string> ColonnesEntierUsufruitier = {"USU_NUM_DEB",  "USU_NUM_FIN",      "USU_RESULTAT",
                                                             "USU_RETENU",   "USU_RETENU_AUTRE", "USU_INFO_RSI"};
const std::vector<std::string> ColonnesReelUsufruitier = {"USU_RETTX", "USU_RETTX_AUTRE"};
// Dates share the Reels map with the rates but have their own list, because they are read with
// AsDateTime and their 0 is written as NULL, while a rate of 0 is written as a number.
const std::vector<std::string> ColonnesDateUsufruitier = {"USU_DATN", "USU_DATE_ENTREE", "USU_DATE_SORTIE"};
const std::vector<std::string> ColonnesBooleenUsufruitier = {"USU_PARTICULIER", "USU_HOLDING", "USU_PFU", "USU_PFU_ICC",
                                                             "USU_EXO_CSG_CRDS"};

namespace {

std::string LitteralUsufruit(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// NULL and 0 become the same value, which is what the loading relies on to see that ASS_CODE or
// USU_CODE_ORIG holds no link.
int32_t EntierChampUsu(TKELQuery& q, const std::string& Champ) {
  return q.FieldByName(Champ).IsNull() ? 0 : q.FieldByName(Champ).AsInteger();
}
double ReelChampUsu(TKELQuery& q, const std::string& Champ) { return q.FieldByName(Champ).IsNull() ? 0 : q.FieldByName(Champ).AsFloat(); }

// Every identity, address and tax column of a USUFRUITIER row.
void LireColonnesUsufruitier(TKELQuery& q, TUsufruitier& U) {
  U.Morale = !q.FieldByName("USU_MORALE").IsNull() && q.FieldByName("USU_MORALE").AsBoolean();
  for (const std::string& c : ColonnesTexteUsufruitier) U.Textes[c] = q.FieldByName(c).AsString();
  for (const std::string& c : ColonnesEntierUsufruitier) U.Entiers[c] = EntierChampUsu(q, c);
  for (const std::string& c : ColonnesReelUsufruitier) U.Reels[c] = ReelChampUsu(q, c);
  // A NULL date becomes 0 here and EnregistrerUsufruitier turns that 0 back into NULL, so an
  // absent date survives a load and a save.
  for (const std::string& c : ColonnesDateUsufruitier) U.Reels[c] = q.FieldByName(c).IsNull() ? 0 : q.FieldByName(c).AsDateTime();
  for (const std::string& c : ColonnesBooleenUsufruitier) U.Booleens[c] = !q.FieldByName(c).IsNull() && q.FieldByName(c).AsBoolean();
}

// A partner's columns mapped onto the usufructuary's (the tax number only when loading).
void LireAssocie(int32_t AssCode, bool AvecSpi, TUsufruitier& U) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseUsufruitiers, Format("SELECT * FROM ASSOCIE WHERE ASS_CODE = %d", AssCode));
  // A partner whose row is gone leaves U untouched: no error is raised, and the caller that needs
  // one must test for the row itself, as UsufruitierChoisi does.
  if (q->Eof()) return;
  const auto texte = [&q](const char* Champ) { return q->FieldByName(Champ).AsString(); };
  const auto booleen = [&q](const char* Champ) { return !q->FieldByName(Champ).IsNull() && q->FieldByName(Champ).AsBoolean(); };
  const auto entier = [&q](const char* Champ) { return q->FieldByName(Champ).IsNull() ? 0 : q->FieldByName(Champ).AsInteger(); };
  const auto date = [&q](const char* Champ) { return q->FieldByName(Champ).IsNull() ? 0.0 : q->FieldByName(Champ).AsDateTime(); };
  U.AssCode = AssCode;
  U.Morale = booleen("ASS_MORALE");
  U.Textes["USU_TITRE"] = texte("ASS_TITRE");
  U.Textes["USU_NOM"] = texte("ASS_RS");
  // A legal entity and a person fill different columns. Those of the other kind are not assigned,
  // so U should come from UsufruitierVide to have them present and blank.
  if (U.Morale) {
    U.Textes["USU_SIRET"] = texte("ASS_SIRET");
    U.Booleens["USU_PARTICULIER"] = booleen("ASS_PARTICULIER");
    U.Booleens["USU_HOLDING"] = booleen("ASS_HOLDING");
    U.Entiers["USU_RESULTAT"] = entier("ASS_RESULTAT");
  } else {
    // Spelling std::pair on the first element is enough to fix the list's element type; the plain
    // braces that follow convert to it.
    for (const auto& [a, u] : {std::pair{"ASS_PRENOM", "USU_PRENOM"}, {"ASS_NOMJF", "USU_NOMJF"}, {"ASS_DEPN", "USU_DEPN"},
                               {"ASS_COMN_CODE", "USU_COMN_CODE"}, {"ASS_COMN", "USU_COMN"}, {"ASS_PAYSN", "USU_PAYSN"}})
      U.Textes[u] = texte(a);
    U.Reels["USU_DATN"] = date("ASS_DATN");
    if (AvecSpi) U.Textes["USU_SPI"] = texte("ASS_SPI");
  }
  for (const auto& [a, u] : {std::pair{"ASS_NATV", "USU_ADRESSE_DEB"}, {"ASS_CPLT", "USU_CPLT_DEB"}, {"ASS_CP", "USU_CP_DEB"},
                             {"ASS_BUR", "USU_VILLE_DEB"}, {"ASS_PAYS", "USU_PAYS_DEB"}, {"ASS_CODE_INSEE", "USU_CODE_INSEE"},
                             {"ASS_NATV_FIN", "USU_ADRESSE_FIN"}, {"ASS_CPLT_FIN", "USU_CPLT_FIN"}, {"ASS_CP_FIN", "USU_CP_FIN"},
                             {"ASS_BUR_FIN", "USU_VILLE_FIN"}, {"ASS_PAYS_FIN", "USU_PAYS_FIN"}, {"ASS_NUM_CPT", "USU_NUM_CPT"},
                             {"ASS_NUM_CPT_ICC", "USU_NUM_CPT_ICC"}})
    U.Textes[u] = texte(a);
  for (const auto& [a, u] : {std::pair{"ASS_NUMV", "USU_NUM_DEB"}, {"ASS_NUMV_FIN", "USU_NUM_FIN"}, {"ASS_RETENU", "USU_RETENU"},
                             {"ASS_RETENU_AUTRE", "USU_RETENU_AUTRE"}, {"ASS_INFO_RSI", "USU_INFO_RSI"}})
    U.Entiers[u] = entier(a);
  U.Reels["USU_DATE_ENTREE"] = date("ASS_DATE_ENTREE");
  U.Reels["USU_DATE_SORTIE"] = date("ASS_DATE_SORTIE");
  U.Reels["USU_RETTX"] = q->FieldByName("ASS_RETTX").IsNull() ? 0 : q->FieldByName("ASS_RETTX").AsFloat();
  U.Reels["USU_RETTX_AUTRE"] = q->FieldByName("ASS_RETTX_AUTRE").IsNull() ? 0 : q->FieldByName("ASS_RETTX_AUTRE").AsFloat();
  for (const auto& [a, u] : {std::pair{"ASS_PFU", "USU_PFU"}, {"ASS_PFU_ICC", "USU_PFU_ICC"}, {"ASS_EXO_CSG_CRDS", "USU_EXO_CSG_CRDS"}})
    U.Booleens[u] = booleen(a);
}

// A usufructuary with every column present and empty.
TUsufruitier UsufruitierVide() {
  // TUsufruitier is compared with ==, map against map, so a missing key would differ from a key
  // holding an empty value. Giving every record the same keys avoids such false differences.
  TUsufruitier u;
  // The bare subscript does the work: std::map inserts an empty string for a key it does not have.
  for (const std::string& c : ColonnesTexteUsufruitier) u.Textes[c];
  for (const std::string& c : ColonnesEntierUsufruitier) u.Entiers[c] = 0;
  for (const std::string& c : ColonnesReelUsufruitier) u.Reels[c] = 0;
  for (const std::string& c : ColonnesDateUsufruitier) u.Reels[c] = 0;
  for (const std::string& c : ColonnesBooleenUsufruitier) u.Booleens[c] = false;
  return u;
}

}  // namespace

std::vector<TUsufruitier> ChargerUsufruitiers(int32_t Associe) {
  struct TLigne {
    int32_t Code, AssCode, Orig;
    double NbPart;
  };
  // The rows are copied out first so that the list query is destroyed before the identity queries
  // run, one per row.
  std::vector<TLigne> lignes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        BaseUsufruitiers, Format("SELECT USU_CODE, ASS_CODE, USU_CODE_ORIG, USU_NBPART FROM USUFRUITIER WHERE USU_CODE_NUPRO = %d "
                                 "ORDER BY USU_CODE",
                                 Associe));
    for (; !q->Eof(); q->Next())
      lignes.push_back(TLigne{q->FieldByName("USU_CODE").AsInteger(), EntierChampUsu(*q, "ASS_CODE"), EntierChampUsu(*q, "USU_CODE_ORIG"),
                              ReelChampUsu(*q, "USU_NBPART")});
  }
  std::vector<TUsufruitier> usufruitiers;
  for (const TLigne& l : lignes) {
    TUsufruitier u = UsufruitierVide();
    // The partner link wins over the origin link, in the same order as in EnregistrerUsufruitier.
    if (l.AssCode != 0) {
      // Set before LireAssocie so that the link is kept even when the partner's row no longer
      // exists; the identity then stays blank.
      u.AssCode = l.AssCode;
      LireAssocie(l.AssCode, true, u);
    } else {
      u.CodeOrig = l.Orig;
      // Row 12 with origin 5 reads its identity from row 5; with origin 0 it reads row 12 itself.
      // If the row is not found, the identity stays blank.
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          BaseUsufruitiers, Format("SELECT * FROM USUFRUITIER WHERE USU_CODE = %d", l.Orig != 0 ? l.Orig : l.Code));
      if (!q->Eof()) LireColonnesUsufruitier(*q, u);
    }
    // The code and the shares come from the listed row even when the identity comes from the
    // origin row, because each bare owner grants its own number of shares.
    u.UsuCode = l.Code;
    u.NbPart = l.NbPart;
    usufruitiers.push_back(std::move(u));
  }
  return usufruitiers;
}

std::vector<TCandidatUsufruit> CandidatsUsufruit(int32_t Associe, const std::vector<TUsufruitier>& Deja) {
  std::vector<TCandidatUsufruit> candidats;
  // Partner codes and usufructuary codes are separate series, so the type decides which field is
  // compared: partner 7 being present does not hide usufructuary 7.
  const auto deja = [&Deja](int Type, int32_t Code) {
    for (const TUsufruitier& u : Deja)
      if ((Type == 0 && u.AssCode == Code) || (Type == 1 && u.CodeOrig == Code)) return true;
    return false;
  };
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        BaseUsufruitiers, Format("SELECT ASS_CODE, ASS_RS, ASS_PRENOM FROM ASSOCIE WHERE ASS_CODE <> %d ORDER BY ASS_CODE", Associe));
    for (; !q->Eof(); q->Next()) {
      const int32_t code = q->FieldByName("ASS_CODE").AsInteger();
      if (!deja(0, code)) candidats.push_back({q->FieldByName("ASS_RS").AsString() + " " + q->FieldByName("ASS_PRENOM").AsString(), code, 0});
    }
  }
  // Rows linked to a partner or to an origin are left out, since the partner or the origin row
  // already stands for them. Both 0 and NULL mean no link: saving an own usufructuary writes
  // ASS_CODE as 0 but does not mention USU_CODE_ORIG.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseUsufruitiers, Format("SELECT USU_CODE, USU_NOM, USU_PRENOM FROM USUFRUITIER WHERE (ASS_CODE = 0 OR ASS_CODE IS NULL) AND "
                               "(USU_CODE_ORIG = 0 OR USU_CODE_ORIG IS NULL) AND USU_CODE_NUPRO <> %d ORDER BY USU_CODE",
                               Associe));
  for (; !q->Eof(); q->Next()) {
    const int32_t code = q->FieldByName("USU_CODE").AsInteger();
    if (!deja(1, code)) candidats.push_back({q->FieldByName("USU_NOM").AsString() + " " + q->FieldByName("USU_PRENOM").AsString(), code, 1});
  }
  return candidats;
}

TUsufruitier UsufruitierChoisi(const TCandidatUsufruit& Candidat) {
  TUsufruitier u = UsufruitierVide();
  if (Candidat.Type == 0) {
    // Tested apart because LireAssocie returns silently when the partner's row is missing.
    if (KELBdd::CompterNbEnregRequete(BaseUsufruitiers, Format("SELECT ASS_CODE FROM ASSOCIE WHERE ASS_CODE = %d", Candidat.Code)) == 0)
      throw EGestion("L'associé/usufruitier sélectionné n'existe pas");
    LireAssocie(Candidat.Code, false, u);
    return u;
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseUsufruitiers, Format("SELECT * FROM USUFRUITIER WHERE USU_CODE = %d", Candidat.Code));
  if (q->Eof()) throw EGestion("L'associé/usufruitier sélectionné n'existe pas");
  LireColonnesUsufruitier(*q, u);
  // Keeping the origin makes the save store a link instead of a copy of the identity. UsuCode
  // stays 0, so that save inserts a row.
  u.CodeOrig = Candidat.Code;
  return u;
}

std::vector<TRefusUsufruitier> ControlerUsufruitier(const TUsufruitier& U, const std::string& NbPartTexte, bool Sci) {
  std::vector<TRefusUsufruitier> refus;
  // U is const and may lack a key, so the four readers use find and answer with an empty text, 0
  // or false. Texts are trimmed, so a field of spaces counts as empty.
  const auto texte = [&U](const char* Champ) {
    const auto t = U.Textes.find(Champ);
    return t == U.Textes.end() ? std::string() : Trim(t->second);
  };
  const auto entier = [&U](const char* Champ) {
    const auto e = U.Entiers.find(Champ);
    return e == U.Entiers.end() ? 0 : e->second;
  };
  const auto reel = [&U](const char* Champ) {
    const auto r = U.Reels.find(Champ);
    return r == U.Reels.end() ? 0.0 : r->second;
  };
  const auto booleen = [&U](const char* Champ) {
    const auto b = U.Booleens.find(Champ);
    return b != U.Booleens.end() && b->second;
  };
  if (texte("USU_NOM").empty()) return {{"Le nom ou la raison sociale doit être renseigné !", "Signalétique", "USU_NOM"}};
  // A share count of 0 is taken as missing only if the trimmed text of the edit is also blank or
  // exactly "0".
  const bool sansParts = U.NbPart == 0 && (Trim(NbPartTexte) == "0" || Trim(NbPartTexte).empty());
  const TRefusUsufruitier parts{"Le nombre de parts doit être renseigné !", "Signalétique", "USU_NBPART"};
  // This chain gives one refusal at most. A person with neither first name nor birth date is told
  // of the first name only; the tests after the chain are independent and can add theirs.
  if (U.Morale) {
    if (texte("USU_SIRET").empty()) refus.push_back({"Le siret doit être renseigné !", "Signalétique", "USU_SIRET"});
    else if (sansParts) refus.push_back(parts);
  } else if (texte("USU_PRENOM").empty()) {
    refus.push_back({"Le prénom doit être renseigné !", "Signalétique", "USU_PRENOM"});
  } else if (sansParts) {
    refus.push_back(parts);
  } else if (reel("USU_DATN") == 0) {
    refus.push_back({"La date de naissance doit être renseignée !", "Signalétique", "USU_DATN"});
  } else if (Sci && !TUtilsAssocie::TesterSPI(texte("USU_SPI"))) {
    // TesterSPI accepts an empty number, so this refusal concerns a number that was typed and is
    // wrong.
    refus.push_back({"Numéro fiscal (NIF/SPI) incorrect !", "Signalétique", "USU_SPI"});
  }
  // Either flag clashes with either withholding field above 0; the focus goes to USU_RETENU even
  // when USU_RETENU_AUTRE is the one filled in.
  if ((booleen("USU_PFU") || booleen("USU_PFU_ICC")) && (entier("USU_RETENU") > 0 || entier("USU_RETENU_AUTRE") > 0))
    refus.push_back({"Prélèvement ou Retenue non résident ?", "Suite", "USU_RETENU"});
  if (texte("USU_NUM_CPT").empty())
    refus.push_back({"Le numéro de compte comptable est vide.\r\nVeuillez saisir un numéro de compte comptable", "Suite", "USU_NUM_CPT", true});
  // The two trailing values are Information and Question: here the user is asked, whereas the
  // empty account number above is shown as information.
  if (entier("USU_RETENU") == 2 && reel("USU_RETTX") == 0)
    refus.push_back({"Le taux de la retenue à la source est de 0% êtes vous sûr ?", "Suite", "USU_RETTX", false, true});
  return refus;
}

int32_t EnregistrerUsufruitier(int32_t Associe, const TUsufruitier& U) {
  const KELValSQL& val = KELValSQLJet::Instance();
  // Each value is already an SQL literal, and the one list feeds both the UPDATE and the INSERT,
  // so the two write the same columns.
  std::vector<std::pair<std::string, std::string>> valeurs = {
      {"USU_CODE_NUPRO", std::to_string(Associe)}, {"USU_MORALE", val.Booleen(U.Morale)}, {"USU_NBPART", val.Reel(static_cast<long double>(U.NbPart))}};
  if (U.EstUnAssocie()) {
    valeurs.emplace_back("ASS_CODE", std::to_string(U.AssCode));
  } else if (U.EstCommun()) {
    valeurs.emplace_back("USU_CODE_ORIG", std::to_string(U.CodeOrig));
  } else {
    valeurs.emplace_back("ASS_CODE", "0");
    // The keys go into the statement as column names without a check against the lists, so these
    // maps must hold nothing but USUFRUITIER columns.
    for (const auto& [c, v] : U.Textes) valeurs.emplace_back(c, LitteralUsufruit(v));
    for (const auto& [c, v] : U.Entiers) valeurs.emplace_back(c, std::to_string(v));
    // Reels mixes rates and dates, so it is walked through the two lists to give each value its
    // own format; a key in neither list is not written.
    for (const std::string& c : ColonnesReelUsufruitier)
      if (const auto r = U.Reels.find(c); r != U.Reels.end()) valeurs.emplace_back(c, val.Reel(static_cast<long double>(r->second)));
    for (const std::string& c : ColonnesDateUsufruitier)
      if (const auto r = U.Reels.find(c); r != U.Reels.end()) valeurs.emplace_back(c, r->second == 0 ? "NULL" : val.DateHeure(r->second));
    for (const auto& [c, v] : U.Booleens) valeurs.emplace_back(c, val.Booleen(v));
  }
  // A code whose row has disappeared falls through to the insert, so the caller must keep the
  // returned code rather than the one it passed in.
  if (U.UsuCode != 0 &&
      KELBdd::CompterNbEnregRequete(BaseUsufruitiers, Format("SELECT USU_CODE FROM USUFRUITIER WHERE USU_CODE = %d", U.UsuCode)) > 0) {
    std::string affectations;
    for (const auto& [c, v] : valeurs) affectations += (affectations.empty() ? "" : ", ") + c + " = " + v;
    KELBdd::ExecuterSQL(BaseUsufruitiers, Format("UPDATE USUFRUITIER SET %s WHERE USU_CODE = %d", affectations, U.UsuCode));
    return U.UsuCode;
  }
  std::string colonnes, litteraux;
  for (const auto& [c, v] : valeurs) {
    colonnes += (colonnes.empty() ? "" : ", ") + c;
    litteraux += (litteraux.empty() ? "" : ", ") + v;
  }
  // USU_CODE is not among the inserted columns; the code handed back is the result of
  // ExecuterSQLInsert.
  return KELBdd::ExecuterSQLInsert(BaseUsufruitiers, "INSERT INTO USUFRUITIER (" + colonnes + ") VALUES (" + litteraux + ")", true);
}

}  // namespace kel
