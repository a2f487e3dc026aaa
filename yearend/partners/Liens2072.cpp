/*
 * Links partners and usufructuaries to their cells in EXTRA_COMPTABLE, where a cell code is made
 * of a prefix, a three-digit occurrence and a suffix such as "NOM" or "SIRET". The searches load
 * the cells of a prefix into a map or query them directly, and return the occurrence of the
 * person, or -1. RecupComptableGerantAdmin uses such an occurrence to fill in missing contacts.
 * The rest names the form pages of a partner and copies computed values from TMP_REGROUP back into
 * the cells.
 */
#include "yearend/partners/Liens2072.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <memory>

#include "data/KELBdd.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

const char* const BaseExtra = "DB_D_COMPTA";
// Both prefixes are seven characters long, which puts the occurrence at position 7, counted from
// 0, as Occurrence expects.
const char* const PrefixeAnnexe = "72CA21°";
const char* const PrefixeAdresses = "72CA81°";

std::string TexteSQL(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// Only Texte is upper-cased, so Mot must be given in capitals.
bool Contient(const std::string& Texte, const char* Mot) {
  return utf8::MajusculesAscii(Texte).find(Mot) != std::string::npos;
}

// Characters 8 to 10 of a cell code: its occurrence, -1 when they are not three digits.
int32_t Occurrence(const std::string& Code) {
  const std::string nnn = utf8::Milieu(Code, 7, 3);
  if (nnn.size() != 3) return -1;
  for (const char c : nnn)
    if (c < '0' || c > '9') return -1;
  return std::stoi(nnn);
}

struct TCellule {
  std::string Lib;
  double V0 = 0;
};

// The cells of the codes beginning with Prefixe, by code (the yearly value, or the first month's).
std::map<std::string, TCellule> Cellules(const char* Prefixe) {
  std::map<std::string, TCellule> cellules;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseExtra, "SELECT EC_CODE, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE " + TexteSQL(std::string(Prefixe) + "%") +
                " ORDER BY EC_CODE, EC_MOIS");
  // emplace keeps the first row of a code and ignores the later ones; with the sort on EC_MOIS
  // that row is the one of the lowest month.
  for (; !q->Eof(); q->Next())
    cellules.emplace(q->FieldByName("EC_CODE").AsString(),
                     TCellule{q->FieldByName("EC_LIB").AsString(),
                              q->FieldByName("EC_V0").IsNull() ? 0.0 : q->FieldByName("EC_V0").AsFloat()});
  return cellules;
}

// Pads with zeros to rebuild the form used in the codes: 7 gives "007".
std::string Trois(int32_t N) { return Format("%.3d", N); }

}  // namespace

// Starts from the cells whose label is the name, then checks the first name and the birth date of
// the same occurrence. Names are compared without their outer spaces but with their case.
int32_t ChercherPersonnePhysique(const std::string& Nom, const std::string& Prenom, TDateTime DateN) {
  const std::map<std::string, TCellule> cellules = Cellules("72CA21");
  const std::string nom = Trim(Nom), prenom = Trim(Prenom);
  std::map<int32_t, bool> vues;
  for (const auto& [code, cellule] : cellules) {
    if (!Contient(code, "NOM") || Trim(cellule.Lib) != nom) continue;
    const int32_t nnn = Occurrence(code);
    // Several suffixes may contain "NOM", so an occurrence already examined is not checked again.
    if (nnn < 0 || !vues.emplace(nnn, true).second) continue;
    const std::string racine = PrefixeAnnexe + Trois(nnn);
    // A "USU" cell marks the occurrence as that of a usufructuary, which ChercherUsufruitier2072
    // looks for instead.
    if (cellules.count(racine + "USU")) continue;
    // Both cells must exist: a person without a stored first name or birth date is not recognised.
    // The dates are rounded down to compare the days without the time.
    const auto pre = cellules.find(racine + "PRE"), nai = cellules.find(racine + "NAI");
    if (pre != cellules.end() && Trim(pre->second.Lib) == prenom && nai != cellules.end() &&
        std::floor(nai->second.V0) == std::floor(DateN))
      return nnn;
  }
  return -1;
}

int32_t ChercherPersonneMorale(const std::string& Siret) {
  // The cells are compared with the SIREN, which is the first nine digits of a SIRET.
  const std::string siren = utf8::Debut(Trim(Siret), 9);
  if (siren.empty()) return -1;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseExtra, "SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_LIB = " + TexteSQL(siren) + " ORDER BY EC_CODE, EC_MOIS");
  for (; !q->Eof(); q->Next()) {
    const std::string code = Trim(q->FieldByName("EC_CODE").AsString());
    // The query finds the number in any cell, so the prefix and the suffix are tested here. In
    // code order a "72CA21" cell comes before a "72CA81" one.
    if ((code.rfind("72CA21", 0) == 0 || code.rfind("72CA81", 0) == 0) && Contient(code, "SIRET")) return Occurrence(code);
  }
  return -1;
}

// Partie is the prefix without its "°", which is added here. Exclues holds occurrences that must
// not be returned, even when the person matches.
int32_t ChercherUsufruitier2072(const std::string& Partie, bool Morale, const std::string& Nom, const std::string& Prenom,
                                TDateTime DateN, const std::string& Siret, const std::set<int32_t>& Exclues,
                                int32_t Preferee) {
  const std::map<std::string, TCellule> cellules = Cellules(Partie.c_str());
  const std::string nom = Trim(Nom), prenom = Trim(Prenom), siren = utf8::Debut(Trim(Siret), 9);
  const auto personne = [&](int32_t Nnn) {
    const std::string racine = Partie + "°" + Trois(Nnn);
    if (!cellules.count(racine + "USU")) return false;
    const auto texte = [&cellules, &racine](const char* Suffixe) {
      const auto c = cellules.find(racine + Suffixe);
      return c == cellules.end() ? std::string() : Trim(c->second.Lib);
    };
    // With a SIREN, the number alone decides for a legal person and the name is not looked at;
    // without one, the name alone decides.
    if (Morale && !siren.empty()) return texte("SIRET") == siren;
    if (texte("NOM") != nom) return false;
    if (Morale) return true;
    const auto nai = cellules.find(racine + "NAI");
    // A missing birth date reads as day 0, so it matches a DateN of 0, unlike in
    // ChercherPersonnePhysique, where a missing cell is a refusal.
    return texte("PRE") == prenom && std::floor(nai == cellules.end() ? 0.0 : nai->second.V0) == std::floor(DateN);
  };
  int32_t premiere = -1;
  std::set<int32_t> vues;
  for (const auto& [code, cellule] : cellules) {
    const int32_t nnn = Occurrence(code);
    if (nnn < 0 || Exclues.count(nnn) || !vues.insert(nnn).second || !personne(nnn)) continue;
    // The preferred occurrence wins when it matches, otherwise the first match in code order does:
    // with matches at 2 and 5, a Preferee of 5 gives 5 and a Preferee of 7 gives 2.
    if (nnn == Preferee) return nnn;
    if (premiere < 0) premiere = nnn;
  }
  return premiere;
}

int32_t DerniereOccurrence2072(const std::string& Partie) {
  // Starting from 0 hides the -1 of codes without a valid occurrence and gives 0 when there are no
  // cells, so adding 1 yields the next number in both cases.
  int32_t derniere = 0;
  for (const auto& [code, cellule] : Cellules(Partie.c_str())) derniere = std::max(derniere, Occurrence(code));
  return derniere;
}

// Returns pairs of an ASS_ column and its value, for the contacts whose name is still empty. It
// writes nothing itself.
std::vector<std::pair<std::string, std::string>> RecupComptableGerantAdmin(bool Morale, bool Particulier,
                                                                          const std::string& Siret,
                                                                          const TNomsPro& Noms) {
  std::vector<std::pair<std::string, std::string>> valeurs;
  if (!Morale || Particulier) return valeurs;
  // With the three names known there is nothing to complete, and the search is avoided.
  if (!Noms.Comptable.empty() && !Noms.Gerant.empty() && !Noms.Administrateur.empty()) return valeurs;
  const int32_t nnn = ChercherPersonneMorale(Siret);
  if (nnn < 0) return valeurs;
  struct TGroupe {
    const std::string* Nom;
    const char* Cellule;
    const char* Colonne;
  };
  // The suffix differs between cell and column for the administrator: the cell "ADMCP" feeds the
  // column "ASS_CP_ADMIN".
  const TGroupe groupes[] = {{&Noms.Comptable, "COMP", "COMP"}, {&Noms.Gerant, "GER", "GER"}, {&Noms.Administrateur, "ADM", "ADMIN"}};
  // The two arrays go together by position, and position 4 must remain the country, which the loop
  // treats apart.
  const char* const cellulesGroupe[] = {"NOM", "VOI", "CP", "VIL", "PAY"};
  const char* const colonnesGroupe[] = {"ASS_NOM_", "ASS_ADR_", "ASS_CP_", "ASS_VILLE_", "ASS_PAYS_"};
  const std::map<std::string, TCellule> cellules = Cellules("72CA81");
  for (const TGroupe& g : groupes) {
    if (!g.Nom->empty()) continue;
    for (size_t i = 0; i < 5; ++i) {
      const auto c = cellules.find(PrefixeAdresses + Trois(nnn) + g.Cellule + cellulesGroupe[i]);
      // A missing cell gives no pair at all, whereas a cell with an empty label gives a pair with
      // an empty value.
      if (c == cellules.end()) continue;
      std::string valeur = c->second.Lib;
      // The cell holds the label of the country and the column takes its code; an unknown label
      // gives an empty code.
      if (i == 4) {
        std::unique_ptr<TKELQuery> pays =
            KELBdd::CreerRequete("DB_C_COMMUN", "SELECT EDI_CODE FROM EDI_PAYS WHERE EDI_LIB = " + TexteSQL(valeur));
        valeur = pays->Eof() ? std::string() : pays->FieldByName("EDI_CODE").AsString();
      }
      valeurs.emplace_back(std::string(colonnesGroupe[i]) + g.Colonne, valeur);
    }
  }
  return valeurs;
}

int32_t NbLignesAnnexe1() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseExtra, "SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = '72CA1NBPAGE'");
  return q->Eof() || q->FieldByName("EC_V0").IsNull() ? 0 : static_cast<int32_t>(q->FieldByName("EC_V0").AsFloat());
}

// A legal person that is not a Particulier has a single page of its own. The others share the
// "C2072SCA2" pages, and a legal person among them also gets "C2072C4" at the end.
std::vector<std::string> PagesAssocie2072(bool Morale, bool Particulier, int32_t NumAssocie, int32_t NbLignes) {
  const std::string a = Format("%02d", NumAssocie);
  if (Morale && !Particulier) return {"C2072CA8_A" + a + "_P1"};
  const std::string racine = "C2072SCA2_A" + a;
  std::vector<std::string> pages{racine + "_P1"};
  // The first page takes 4 lines and each further page 20: 4 lines need "_P1" alone, 5 to 24 add
  // "_P2", and 25 add "_P2" and "_P21", as the counter is appended from the second further page
  // on.
  for (int32_t n = NbLignes, i = 0; n > 4; n -= 20, ++i) pages.push_back(racine + "_P2" + (i == 0 ? "" : std::to_string(i)));
  if (Morale) pages.push_back("C2072C4");
  return pages;
}

void EnregistrerChampsModifies2072(const std::vector<std::string>& ClesDeFusion) {
  const KELValSQL& val = KELValSQLJet::Instance();
  for (const std::string& cle : ClesDeFusion) {
    std::string code, texte;
    double n = 0;
    {
      std::unique_ptr<TKELQuery> q =
          KELBdd::CreerRequete("DB_TEMP", "SELECT EXTRA_COMPTABLE, TEXTE, N FROM TMP_REGROUP WHERE REG_CODE = " + val.Texte(cle));
      // A key without a row in TMP_REGROUP means the value was not computed beforehand, so the
      // calculation must run before this call.
      if (q->Eof()) throw EGestion(Format("Regroupement \"%s\" non calculé !", cle));
      code = q->FieldByName("EXTRA_COMPTABLE").AsString();
      texte = q->FieldByName("TEXTE").AsString();
      n = q->FieldByName("N").IsNull() ? 0 : q->FieldByName("N").AsFloat();
    }
    // A value tied to no cell has nowhere to be stored and is passed over.
    if (Trim(code).empty()) continue;
    const std::string ligne = " WHERE EC_CODE = " + val.Texte(code) + " AND EC_MOIS = 0";
    // The row is created with its key alone when it is missing, so the UPDATE below serves both
    // cases. Month 0 is the only one touched.
    if (KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT EC_CODE FROM EXTRA_COMPTABLE" + ligne) == 0)
      KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS) VALUES (" + val.Texte(code) + ", 0)");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE EXTRA_COMPTABLE SET EC_LIB = " + val.Texte(texte) + ", EC_V0 = " +
                                           val.Reel(static_cast<long double>(n)) + ligne);
  }
}

}  // namespace kel
