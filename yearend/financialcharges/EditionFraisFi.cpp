/*
 * Builds two table prints from rows already computed by TCalculFraisFinanciers. Both start from
 * EnTete, which sets the title, dossier, currency and period, then add their own columns and
 * lines. The formula print calls CalculerReintegration again, while the detail print filters and
 * sorts the rows and reads the balances, days and numbers that CalNbrExpBanEmp left in them. That
 * method must therefore have run on the rows before a detail of E, B or P is printed.
 */
#include "yearend/financialcharges/EditionFraisFi.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"

namespace kel {

namespace {

// A zero amount gives an empty cell, which keeps the unused debit or credit side of a row blank.
std::string MtEd(Currency C) { return C == Currency() ? std::string() : KELFormater::Nombre(C, ktcMonnetaire); }

// A whole number with its thousands apart, blank for 0.
std::string Entier(int64_t N) {
  if (N == 0) return std::string();
  // DepuisBrut takes the scaled integer, so a whole 12 400 is multiplied by the scale before it is
  // formatted without cents.
  return KELFormater::Nombre(Currency::DepuisBrut(N * Currency::Echelle), ktcMonnetaireSansCts);
}

TEditionTableau EnTete(const std::string& Titre) {
  TEditionTableau e;
  e.Titre = Titre;
  e.Cabinet = RaisonSocialeCabinet();
  e.Dossier = Format(" %s - %s", RepertoireDossierEnCours().c_str(), NomDossier().c_str());
  // This heading is pushed even when it is empty, so the period stays the second one.
  e.EnTetes.push_back(DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier()));
  e.EnTetes.push_back("Pour la période du " + DateToStr(DebutExercice()) + " au " + DateToStr(DateRevision()));
  e.Pied = RaisonSocialeCabinet();
  e.PiedDateHeure = true;
  return e;
}

const char* TitreDetail(char Typ) {
  switch (Typ) {
    case 'E': return "Détail du calcul de la moyenne des comptes de l'exploitant";
    case 'B': return "Détail du calcul de la moyenne des comptes de banques";
    case 'P': return "Détail du calcul de la moyenne des comptes d'emprunts";
    default: return "Détail des frais financiers";
  }
}

}  // namespace

TCalculFraisFinanciers& TableTravailFraisFi() {
  static TCalculFraisFinanciers table;
  return table;
}

TEditionTableau EditionFormuleFraisFi(const TCalculFraisFinanciers& Calcul) {
  TEditionTableau e = EnTete("Formule de calcul des frais financiers");
  e.Colonnes = {{"", 10}, {"", 120}, {"", 40, true}};
  if (KELBdd::CompterNbEnregTable("DB_D_COMPTA", "COMPTE") == 0) return e;
  const TResultatFraisFi r = Calcul.CalculerReintegration();
  const auto mt = [](Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); };
  // Zeros are printed here, unlike in MtEd. The calculated amount is taken before the limits
  // CalculerReintegration applies and the last line after them, so the two can differ.
  e.Lignes = {{"", "Montant des comptes de frais financiers", mt(r.Frais)},
              {"x", "Moyenne des comptes de l'exploitant", mt(r.Expl)},
              {"/", "Moyenne des comptes d'emprunts", mt(r.Empr)},
              {"+", "Moyenne des comptes de banques", mt(r.Banq)},
              {"=", "Montant calculé", mt(r.Calcul)},
              {"", "Montant à réintégrer", mt(r.Reint)}};
  return e;
}

TEditionTableau EditionDetailFraisFi(const TCalculFraisFinanciers& Calcul, char Typ) {
  TEditionTableau e = EnTete(TitreDetail(Typ));
  const bool frais = Typ == 'F';
  if (frais)
    e.Colonnes = {{"Date", 22}, {"Compte", 26}, {"Libellé", 70}, {"Débit", 26, true}, {"Crédit", 26, true}, {"Solde", 28, true}};
  else
    e.Colonnes = {{"Date", 20},         {"Compte", 22},        {"Libellé", 42}, {"Débit", 22, true},
                  {"Crédit", 22, true}, {"Solde", 22, true},  {"Nb.J", 12, true}, {"Montant", 28, true}};
  std::vector<const TLigneFraisFi*> rangs;
  for (const TLigneFraisFi& l : Calcul.Lignes)
    if (l.Typ == Typ && l.Sel != "S") rangs.push_back(&l);
  // This must stay the order CalNbrExpBanEmp uses: the balances were accumulated in it, and
  // another order would print them out of sequence.
  std::sort(rangs.begin(), rangs.end(), [](const TLigneFraisFi* a, const TLigneFraisFi* b) {
    return a->Date != b->Date ? a->Date < b->Date : a->Cpt != b->Cpt ? a->Cpt < b->Cpt : a->Code < b->Code;
  });
  Currency solde;
  int64_t nbr = 0;
  for (const TLigneFraisFi* l : rangs) {
    if (frais) {
      // Preparer computes no balance for F, so it is accumulated here in printing order.
      solde += l->Deb - l->Cre;
      e.Lignes.push_back({DateToStr(l->Date), l->Cpt, l->Lib, MtEd(l->Deb), MtEd(l->Cre), MtEd(solde)});
    } else {
      nbr += l->Nbr;
      e.Lignes.push_back({DateToStr(l->Date), l->Cpt, l->Lib, MtEd(l->Deb), MtEd(l->Cre), MtEd(l->Sld),
                          l->NbJ == 0 ? std::string() : std::to_string(l->NbJ), Entier(l->Nbr)});
    }
  }
  if (frais) return e;
  // Both end days count: 1 January to 31 December 2023 gives 364 + 1 = 365, the same divisor as in
  // CalculMoyenne.
  const int64_t jours = static_cast<int64_t>(std::trunc(std::floor(DateRevision()) - std::floor(DebutExercice()))) + 1;
  const Currency deduction = Typ == 'E' ? ADeduire() : Currency();
  // The deduction applies to E alone, as in CalculerReintegration. For B and P the average has the
  // opposite sign of the printed total: a total of -3 650 000 over 365 days prints 10 000.
  const Currency moyenne = Calcul.CalculMoyenne(Typ) - deduction;
  e.Lignes.push_back({"", "", "Total des montants", "", "", "", "", KELFormater::Nombre(Currency::DepuisBrut(nbr * Currency::Echelle), ktcMonnetaireSansCts)});
  e.Lignes.push_back({"", "", "/ Nombre total de jours ", "", "", "", "", std::to_string(std::max<int64_t>(jours, 0))});
  e.Lignes.push_back({"", "", Typ == 'E' ? "- Report A.N. négatif" : "", "", "", "", "", KELFormater::Nombre(deduction, ktcMonnetaire)});
  e.Lignes.push_back({"", "", "Montant moyen", "", "", "", "", KELFormater::Nombre(moyenne, ktc4Decimales)});
  return e;
}

}  // namespace kel
