// The figures of the securities prints (see EtatsVMP.h).
#include "yearend/holdings/EtatsVMP.h"

#include <cmath>
#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "yearend/holdings/VMP.h"

namespace kel {

// Turns the rows and the reconciliation of EditionVMP into the figures the securities prints show.
// EtatVMP gathers consecutive rows of one security into a footer and adds each closed footer to
// the totals. EditionRapprochementVMP groups the reconciliation rows by account, sets five
// register amounts against five ledger amounts and applies the caller's two filters. These two
// also go back to the register for totals or quotations, whereas the justification functions work
// only on the values passed to them.
TEtatVMP EtatVMP(const std::vector<TLigneEditionVMP>& Lignes) {
  TEtatVMP e;
  const double debut = std::floor(DebutExercice()), fin = std::floor(FinExercice());
  // Runs once per footer, after its last row, because it also adds to the totals. With 3 shares at
  // 25.00, a register total of 40.00 and results of 20.00, the theoretical balance is 60.00 and
  // the latent value 75.00 - 60.00 = 15.00.
  const auto clore = [&e](TPiedTitreVMP& p) {
    p.ValeurPortefeuille = Currency::DepuisDouble(p.Cours * p.Portefeuille);
    p.TotPMValueExoAnt = p.TotPMValues - p.TotPMValueExo;
    p.TotalSituation = TVMP::MAJTotalMontant(p.Code, true);
    p.TotalCloture = TVMP::MAJTotalMontant(p.Code, false);
    p.SoldeTheorique = p.TotalSituation + p.TotPMValues;
    // With no share left the formula would return the theoretical balance negated, so the latent
    // value is set to 0.
    p.ValeurLatente = p.Portefeuille == 0 ? Currency()
                                          : Currency::DepuisDouble(KELFormater::ArrondiDecimal(p.Cours * p.Portefeuille, 5)) -
                                                p.TotalSituation - p.TotPMValues;
    TTotauxEtatVMP& t = e.Totaux;
    t.ValeurTotale += p.TotalSituation;
    t.PMValues += p.TotPMValues;
    t.PMValueExo += p.TotPMValueExo;
    t.PMValueExoAnt = t.PMValues - t.PMValueExo;
    t.ProvOuv += p.ProvOuv;
    t.ProvClot += p.ProvClot;
    // The sign of DotRep tells the direction: 120.00 goes to Dotation, while -120.00 adds 120.00
    // to Reprise, so neither total goes below 0.
    if (p.DotRep >= Currency())
      t.Dotation += p.DotRep;
    else
      t.Reprise += -p.DotRep;
    e.Pieds.push_back(p);
  };
  TPiedTitreVMP courant;
  bool ouvert = false;
  for (const TLigneEditionVMP& l : Lignes) {
    if (!ouvert || l.Code != courant.Code) {
      if (ouvert) clore(courant);
      courant = TPiedTitreVMP();
      courant.Code = l.Code;
      courant.Categ = l.Categ;
      courant.Cours = l.Cours;
      courant.DateCours = l.DateCours;
      courant.ProvOuv = l.ProvOuv;
      courant.ProvClot = l.ProvClot;
      courant.DotRep = l.DotRep;
      ouvert = true;
    }
    // A "D" row repeats part of its disposal's result and has a balance of 0; counting it would
    // double the gain and wipe Portefeuille.
    if (l.Mode == "D") continue;
    courant.Portefeuille = l.SoldeTitre;
    // Rounded row by row before adding, as CalculerRapprochementVMP does, so that both prints add
    // up the same amounts.
    const Currency pmv = KELFormater::ArrondiMonnetaire(l.PlusMoinsValue);
    courant.TotPMValues += pmv;
    const double d = std::floor(l.Date);
    if (d >= debut && d <= fin) courant.TotPMValueExo += pmv;
  }
  // The last security has no following row to close it; without rows nothing was opened and the
  // result stays empty.
  if (ouvert) clore(courant);
  return e;
}

TEditionRappVMP EditionRapprochementVMP(const TRapprochementVMP& Rapprochement, bool SeulementEcarts, bool SansMouvement) {
  TEditionRappVMP e;
  for (const TLigneRappVMP& r : Rapprochement.Lignes) {
    // The account is opened before its securities are filtered, so its ledger figures survive when
    // all of them are left out. They are taken from the first row only, since the rows of an
    // account carry the same ones.
    if (e.Comptes.empty() || e.Comptes.back().Compte != r.Compte) {
      TCompteRappEditionVMP c;
      c.Compte = r.Compte;
      c.Libelle = r.CompteLib;
      c.Compta = {r.ComptaDebEx, r.ComptaAchat, r.ComptaCession, r.ComptaPMValExo, r.ComptaSolde};
      e.Comptes.push_back(c);
    }
    TLigneRappEditionVMP l;
    l.Rapp = r;
    const Currency total = TVMP::MAJTotalMontant(r.Code, true);
    l.Solde = r.PlusMoinsValue + total;
    double cours = 0;
    {
      std::unique_ptr<TKELQuery> q =
          KELBdd::CreerRequete("DB_D_REVISION", Format("SELECT VMP_COURS FROM VMP WHERE VMP_CODE = %d", r.Code));
      q->First();
      // A missing or null quotation counts as 0; the latent value is then the results and register
      // total negated.
      if (!q->Eof() && !q->Fields()[0]->IsNull()) cours = q->Fields()[0]->AsFloat();
    }
    l.Latente = Currency::DepuisDouble(KELFormater::ArrondiDecimal(cours * TVMP::NbrTitre(r.Code), 5)) -
                (TVMP::CalculPlusMoinsValue(r.Code) + total);
    // The order must match that of Compta, because the differences are taken index by index.
    const std::array<Currency, 5> montants{r.Montant, r.AchatExN, r.CessionExN, r.TotPMVEx, l.Solde};
    if (SansMouvement && montants == std::array<Currency, 5>{}) continue;
    TCompteRappEditionVMP& c = e.Comptes.back();
    for (size_t i = 0; i < 5; ++i) c.SousTotal[i] += montants[i];
    c.Lignes.push_back(l);
  }
  std::vector<TCompteRappEditionVMP> gardes;
  for (TCompteRappEditionVMP& c : e.Comptes) {
    Currency somme;
    for (size_t i = 0; i < 5; ++i) {
      c.Ecart[i] = c.SousTotal[i] - c.Compta[i];
      somme += c.Ecart[i];
    }
    // Without movement: an account with no line left still shows its footer, and counts in the totals, when the
    // ledger moved it.
    if (SansMouvement && c.Lignes.empty() && c.Compta == std::array<Currency, 5>{}) continue;
    if (SeulementEcarts && somme == Currency()) continue;
    // Only accounts that passed both filters get here, so the grand totals agree with the accounts
    // kept.
    for (size_t i = 0; i < 5; ++i) {
      e.TotalVMP[i] += c.SousTotal[i];
      e.TotalCompta[i] += c.Compta[i];
      e.TotalEcart[i] += c.Ecart[i];
    }
    gardes.push_back(std::move(c));
  }
  e.Comptes = std::move(gardes);
  return e;
}

TLigneJustificatifVMP LigneJustificatifVMP(const TLigneJustifVMP& Ligne) {
  TLigneJustificatifVMP r;
  r.Categ = Ligne.Categ;
  r.Lib = Ligne.Lib;
  r.Cpt = Ligne.Cpt;
  r.Code = Ligne.Code;
  r.DotRep = Ligne.DotRep;
  r.Montant = Ligne.Montant;
  r.Dif = Ligne.Ecart != Currency() ? Ligne.Ecart : Ligne.Montant;
  // One latent value other than 0 is enough to keep both as they are. With neither, provisions of
  // 80.00 at closing and 50.00 at opening come out as -80.00 and -50.00.
  if (Ligne.PlusValueN != Currency() || Ligne.PlusValueN1 != Currency()) {
    r.PlusValueN = Ligne.PlusValueN;
    r.PlusValueN1 = Ligne.PlusValueN1;
  } else {
    r.PlusValueN = -Ligne.ProvClot;
    r.PlusValueN1 = -Ligne.ProvOuv;
  }
  return r;
}

std::string LibelleExtraComptableVMP(const std::string& Code, bool RegimeRN) {
  static const std::map<std::string, std::pair<const char*, const char*>> libelles = {
      {"SXS", {"Déduction ligne 350", "Déduction ligne XS"}},
      {"S9D", {"Réintégration ligne 322", "Réintégration ligne WI"}},
      {"SXR", {"Réintégration ligne 330", "Réintégration ligne XR"}},
      {"S9E", {"Déduction ligne 350", "Déduction ligne WU"}},
      {"SRSDC2", {"Réintégration ligne 322", "Réintégration ligne "}},
  };
  const auto it = libelles.find(Code);
  if (it == libelles.end()) return {};
  return RegimeRN ? it->second.second : it->second.first;
}

std::vector<std::pair<std::string, Currency>> TotalisationJustificatifVMP(const std::vector<TLigneJustificatifVMP>& Lignes,
                                                                          bool RegimeRN) {
  std::map<std::string, Currency> totaux;
  for (const TLigneJustificatifVMP& l : Lignes) totaux[l.Code] += l.Montant;
  std::vector<std::pair<std::string, Currency>> r;
  // A code without rows gets 0 through operator[], so the four entries come back whatever the
  // input. Amounts under other codes are summed above but not returned.
  for (const char* c : {"SXS", "SXR", "S9E", RegimeRN ? "S9D" : "SRSDC2"}) r.emplace_back(c, totaux[c]);
  return r;
}

}  // namespace kel
