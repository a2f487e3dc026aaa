/*
 * Lists the partners with the split of their shares, each followed by the usufructuaries of those
 * shares. The usufructuaries are loaded once, with their identity settled and in name order, then
 * matched in memory to the partner whose code is their bare owner. The partner's bare ownership is
 * the sum of those usufructs and its full ownership is the remainder. Totals grow along with the
 * rows.
 */
#include "yearend/partners/EditionAssocieParts.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "yearend/partners/LectureAssocies.h"

namespace kel {

const char* const MsgPartsAssociesDifferentesCapital = "Le nombre de parts Associés n'est pas égal au nombre de parts du capital";

namespace {

Currency FoisParts(Currency A, Currency B) { return Currency::DepuisDouble(A.EnDouble() * B.EnDouble()); }

struct TUsufruitPart {
  int32_t UsuCode = 0, NuPro = 0, Orig = 0;
  std::string Titre, Nom, Prenom;
  Currency NbPart;
};

// The two halves of the UNION share no row: the first takes usufructuaries with no partner code,
// null included, under their own name; the second takes the name from ASSOCIE. The inner join
// drops a usufruct whose partner code is not in the register.
std::vector<TUsufruitPart> ChargerUsufruitiersParts() {
  std::vector<TUsufruitPart> v;
  for (const TEnregAssocie2072& e : LireEnregs2072(
           "SELECT USU_CODE, ASS_CODE, USU_CODE_NUPRO, USU_TITRE, USU_NOM, USU_PRENOM, USU_NBPART, USU_CODE_ORIG FROM USUFRUITIER "
           "WHERE ASS_CODE = 0 OR ASS_CODE IS NULL UNION ALL SELECT USUFRUITIER.USU_CODE, USUFRUITIER.ASS_CODE, "
           "USUFRUITIER.USU_CODE_NUPRO, ASSOCIE.ASS_TITRE AS USU_TITRE, ASSOCIE.ASS_RS AS USU_NOM, ASSOCIE.ASS_PRENOM AS USU_PRENOM, "
           "USUFRUITIER.USU_NBPART, USUFRUITIER.USU_CODE_ORIG FROM USUFRUITIER INNER JOIN ASSOCIE ON ASSOCIE.ASS_CODE = "
           "USUFRUITIER.ASS_CODE WHERE USUFRUITIER.ASS_CODE <> 0"))
    v.push_back({e.E("USU_CODE"), e.E("USU_CODE_NUPRO"), e.E("USU_CODE_ORIG"), e.T("USU_TITRE"), e.T("USU_NOM"), e.T("USU_PRENOM"),
                 Currency::DepuisDouble(e.N("USU_NBPART"))});
  // A common usufructuary is a copy of its origin row: its identity is the origin's.
  std::map<int32_t, const TUsufruitPart*> parCode;
  // The map points into v, which must not change from here on. The new names are written to the
  // copy r, so an origin is read as loaded, whatever the order of the rows, and one level of
  // origin is followed.
  for (const TUsufruitPart& u : v) parCode[u.UsuCode] = &u;
  std::vector<TUsufruitPart> r = v;
  for (TUsufruitPart& u : r)
    if (u.Orig != 0)
      if (const auto o = parCode.find(u.Orig); o != parCode.end()) {
        u.Titre = o->second->Titre;
        u.Nom = o->second->Nom;
        u.Prenom = o->second->Prenom;
      }
  // Sorting waits until the origins' names are in place; the code settles equal names so that the
  // order does not vary between runs.
  std::sort(r.begin(), r.end(), [](const TUsufruitPart& A, const TUsufruitPart& B) {
    return A.Nom != B.Nom ? A.Nom < B.Nom : A.UsuCode < B.UsuCode;
  });
  return r;
}

}  // namespace

TPartsAssocies RemplirPartsAssocies(Currency Nominal) {
  TPartsAssocies r;
  const std::vector<TUsufruitPart> usufruits = ChargerUsufruitiersParts();
  for (const TEnregAssocie2072& a : LireEnregs2072("SELECT ASS_CODE, ASS_RS, ASS_PRENOM, ASS_NBPART, ASS_TITRE FROM ASSOCIE WHERE "
                                                   "ASS_NON_ASSOCIE = FALSE OR ASS_NON_ASSOCIE IS NULL ORDER BY ASS_RS, ASS_CODE")) {
    const int32_t code = a.E("ASS_CODE");
    const Currency parts = Currency::DepuisDouble(a.N("ASS_NBPART"));
    Currency np;
    // For 100 shares with usufructs of 30 and 10, np is 40 and the full ownership 60; at a nominal
    // value of 15 that makes 600 and 900, within a capital of 1500.
    for (const TUsufruitPart& u : usufruits)
      if (u.NuPro == code) np += u.NbPart;
    TLignePartsAssocie l;
    l.AssCode = code;
    l.Nom = NomTitre2072(a.T("ASS_TITRE")) + " " + a.T("ASS_RS") + " " + a.T("ASS_PRENOM");
    // Rounding concerns the printed count alone: 10.6 shares show as 11 but are valued as 10.6.
    l.NbPart = parts.Arrondir(0).PartieEntiere();
    l.MontantCapital = FoisParts(parts, Nominal);
    l.PP1 = parts - np;
    l.NP1 = np;
    l.PP2 = FoisParts(l.PP1, Nominal);
    l.NP2 = FoisParts(np, Nominal);
    // Adds the rounded counts, so the total agrees with the printed rows. The usufructuaries'
    // counts stay out, since their shares are already in the bare owner's.
    r.NbPartsTotal += Currency::DepuisEntier(l.NbPart);
    r.PP1 += l.PP1;
    r.NP1 += l.NP1;
    r.MontantCapital += l.MontantCapital;
    r.PP2 += l.PP2;
    r.NP2 += l.NP2;
    r.Lignes.push_back(std::move(l));
    for (const TUsufruitPart& u : usufruits) {
      if (u.NuPro != code) continue;
      TLignePartsAssocie lu;
      // This is the bare owner's code, which ties the row to the partner above it, even when the
      // usufructuary is a partner too.
      lu.AssCode = code;
      lu.UsuCode = u.UsuCode;
      lu.Nom = NomTitre2072(u.Titre) + " " + u.Nom + " " + u.Prenom;
      lu.NbPart = u.NbPart.Arrondir(0).PartieEntiere();
      lu.MontantCapital = FoisParts(u.NbPart, Nominal);
      lu.U1 = u.NbPart;
      lu.U2 = FoisParts(u.NbPart, Nominal);
      r.U1 += lu.U1;
      r.U2 += lu.U2;
      r.Lignes.push_back(std::move(lu));
    }
  }
  return r;
}

}  // namespace kel
