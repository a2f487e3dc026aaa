/*
 * Spreads the shares over full ownership, bare ownership and usufruct in two passes. The first
 * gives each partner a row with all its shares in full ownership; the second reads the usufructs
 * and moves or adds shares on the rows already built, appending one for a holder not yet listed.
 * The passes cannot be swapped, because the usufructs look their partners up among the rows.
 * Amounts are recomputed from the counts as these change.
 */
#include "yearend/partners/EditionAssocieUsufruitiersPart.h"

#include "yearend/partners/LectureAssocies.h"

namespace kel {

namespace {

Currency FoisRepartition(Currency A, Currency B) { return Currency::DepuisDouble(A.EnDouble() * B.EnDouble()); }
Currency NombreRepartition(const TEnregAssocie2072& E, const char* Champ) { return Currency::DepuisDouble(E.N(Champ)); }

}  // namespace

Currency ValeurNominalePart(Currency Capital, Currency NbParts) {
  return NbParts == Currency() ? Currency() : Currency::DepuisDouble(Capital.EnDouble() / NbParts.EnDouble());
}

Currency PourcentagePartsTotal(Currency NbPart, Currency NbPartsTotal) {
  return NbPartsTotal == Currency() ? Currency() : Currency::DepuisDouble(NbPart.EnDouble() * 100 / NbPartsTotal.EnDouble());
}

TRepartitionParts CalculerRepartitionParts(Currency Nominal) {
  TRepartitionParts r;
  const auto nom = [](const std::string& Titre, const std::string& Nom, const std::string& Prenom) {
    return NomTitre2072(Titre) + " " + Nom + " " + Prenom;
  };
  for (const TEnregAssocie2072& a : LireEnregs2072("SELECT ASS_CODE, ASS_TITRE, ASS_RS, ASS_PRENOM, ASS_NBPART FROM ASSOCIE ORDER BY ASS_CODE")) {
    TLigneRepartitionParts l;
    l.AssCode = a.E("ASS_CODE");
    l.Nom = nom(a.T("ASS_TITRE"), a.T("ASS_RS"), a.T("ASS_PRENOM"));
    l.NbPart = l.PP1 = NombreRepartition(a, "ASS_NBPART");
    l.PP2 = FoisRepartition(l.PP1, Nominal);
    l.MontantCapital = FoisRepartition(*l.NbPart, Nominal);
    r.NbPartsTotal += *l.NbPart;
    r.Lignes.push_back(std::move(l));
  }
  // The pointer returned leads into r.Lignes and is invalid once a row is appended; it is
  // therefore looked up again for each usufruct, and the append comes last in the loop. Testing
  // Associe is needed because usufructuary rows carry an AssCode as well.
  const auto associe = [&r](int32_t Code) -> TLigneRepartitionParts* {
    for (TLigneRepartitionParts& l : r.Lignes)
      if (l.Associe && l.AssCode == Code) return &l;
    return nullptr;
  };
  // Sorting on the origin first brings the rows with origin 0 ahead of the copies that refer to
  // them, so an origin's row can exist before its copies look for it.
  for (const TEnregAssocie2072& u : LireEnregs2072("SELECT USU_CODE, USU_CODE_ORIG, USU_CODE_NUPRO, ASS_CODE, USU_TITRE, USU_NOM, "
                                                   "USU_PRENOM, USU_NBPART FROM USUFRUITIER ORDER BY USU_CODE_ORIG, USU_CODE")) {
    const Currency n = NombreRepartition(u, "USU_NBPART");
    if (TLigneRepartitionParts* a = u.E("ASS_CODE") != 0 ? associe(u.E("ASS_CODE")) : nullptr) {
      a->U1 += n;
      a->U2 = FoisRepartition(a->U1, Nominal);
      a->PP2 = FoisRepartition(a->PP1, Nominal);
    }
    if (TLigneRepartitionParts* np = associe(u.E("USU_CODE_NUPRO"))) {
      // The sum of the two stays equal to the partner's count: 100 shares with a usufruct of 30
      // become 70 in full and 30 in bare ownership, or 1050 and 450 at a nominal value of 15.
      np->PP1 -= n;
      np->NP1 += n;
      np->PP2 = FoisRepartition(np->PP1, Nominal);
      np->NP2 = FoisRepartition(np->NP1, Nominal);
    }
    if (const int32_t orig = u.E("USU_CODE_ORIG"); orig != 0)
      for (TLigneRepartitionParts& l : r.Lignes)
        if (!l.Associe && l.UsuCode == orig) {
          l.U1 += n;
          l.U2 += FoisRepartition(n, Nominal);
          break;
        }
    // A row with no title or names gets no line of its own; its shares have gone to the partner or
    // origin row found above.
    if (u.T("USU_TITRE").empty() && u.T("USU_NOM").empty() && u.T("USU_PRENOM").empty()) continue;
    const std::string n2 = nom(u.T("USU_TITRE"), u.T("USU_NOM"), u.T("USU_PRENOM"));
    TLigneRepartitionParts* meme = nullptr;
    // The whole printed name is compared, title included, and partners' rows take part, so the
    // first row with the same text receives the usufruct.
    for (TLigneRepartitionParts& l : r.Lignes)
      if (l.Nom == n2) {
        meme = &l;
        break;
      }
    if (meme) {
      meme->U1 += n;
      meme->U2 = FoisRepartition(meme->U1, Nominal);
      continue;
    }
    TLigneRepartitionParts l;
    l.Associe = false;
    l.AssCode = u.E("ASS_CODE");
    l.UsuCode = u.E("USU_CODE");
    l.Nom = n2;
    l.U1 = n;
    l.U2 = FoisRepartition(n, Nominal);
    r.Lignes.push_back(std::move(l));
  }
  return r;
}

}  // namespace kel
