#include "yearend/loans/EvenementsEmprunt.h"

#include <algorithm>

#include "yearend/loans/OutilsEmprunt.h"

namespace kel {

TControleLigneEvenement ControlerLigneEvenement(const TLigneEvenement& Ligne, const std::vector<TLigneEvenement>& Autres) {
  if (Ligne.Date <= 0 || Ligne.Montant == Currency()) return tceAnnulee;
  const bool prise = std::any_of(Autres.begin(), Autres.end(), [&Ligne](const TLigneEvenement& a) {
    return a.Code != Ligne.Code && a.Date == Ligne.Date;
  });
  return prise ? tceDateExistante : tceValide;
}

std::string ControlerFermetureEvenements(TTypeEvenementDeblocage Type, const std::vector<TLigneEvenement>& Lignes,
                                         Currency Nominal, TDateTime DateDeblocage) {
  const std::string nature = Type == taDeblocage ? "déblocages multiples" : "remboursements anticipés";
  Currency somme;
  for (const TLigneEvenement& l : Lignes) somme = emprunt::Arrondi(somme + l.Montant);
  if (somme > Nominal) return "La somme des " + nature + " ne doit pas être supérieure au montant nominal.";
  if (DateDeblocage > 0 && std::any_of(Lignes.begin(), Lignes.end(),
                                       [DateDeblocage](const TLigneEvenement& l) { return l.Date < DateDeblocage; }))
    return "Les dates des " + nature + " ne doivent pas être antérieures à la date de déblocage initial.";
  return std::string();
}

}  // namespace kel
