// What the securities prints show beyond the rows: the statement's footer of each security (shares left, their
// value at the reference quotation, gains and losses in all and of the exercise, register totals, theoretical
// balance, latent value) and its totals of all securities; the justification of the extra-accounting values
// (its rows as the year-end entry hands them, the codes' labels by tax regime, the summary). Main thread,
// dossier open.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/holdings/EditionVMP.h"
#include "yearend/holdings/GenerationVMP.h"

namespace kel {

struct TPiedTitreVMP {
  int32_t Code = 0;
  std::string Categ;
  double Portefeuille = 0;  // shares left after the last purchase or disposal printed
  double Cours = 0;
  TDateTime DateCours = 0;
  Currency ValeurPortefeuille, TotPMValues, TotPMValueExo, TotPMValueExoAnt, TotalSituation, TotalCloture, SoldeTheorique,
      ValeurLatente, ProvOuv, ProvClot, DotRep;
};

struct TTotauxEtatVMP {
  Currency ValeurTotale, PMValues, PMValueExo, PMValueExoAnt, ProvOuv, Dotation, Reprise, ProvClot;
};

struct TEtatVMP {
  std::vector<TPiedTitreVMP> Pieds;  // in the order of the securities in the rows
  TTotauxEtatVMP Totaux;
};

// The footers and totals of the statement rows (DonneesEditionVMP): a detail row "D" adds nothing; a gain counts
// for the exercise when dated within it.
TEtatVMP EtatVMP(const std::vector<TLigneEditionVMP>& Lignes);

// The reconciliation print's accounts: per account its securities (opening value, purchases, disposals, results
// of the exercise, book balance = all results + register total, latent value), their subtotals, the ledger's
// figures and the differences. SeulementEcarts keeps the accounts whose differences do not sum to 0;
// SansMouvement leaves out the securities whose five amounts are 0, and the accounts left without any whose five
// ledger figures are 0 (an account the ledger moved keeps its footer and its totals).
struct TLigneRappEditionVMP {
  TLigneRappVMP Rapp;
  Currency Solde, Latente;
};
struct TCompteRappEditionVMP {
  std::string Compte, Libelle;
  std::vector<TLigneRappEditionVMP> Lignes;
  // Opening, purchases, disposals, results of the exercise, balance.
  std::array<Currency, 5> SousTotal{}, Compta{}, Ecart{};
};
struct TEditionRappVMP {
  std::vector<TCompteRappEditionVMP> Comptes;
  std::array<Currency, 5> TotalVMP{}, TotalCompta{}, TotalEcart{};
};
TEditionRappVMP EditionRapprochementVMP(const TRapprochementVMP& Rapprochement, bool SeulementEcarts, bool SansMouvement);

// A justification row: DIF the difference, or the amount when it is 0; with both latent values 0, the closing
// and opening provisions negated in their place.
struct TLigneJustificatifVMP {
  std::string Categ, Lib, Cpt, Code;
  Currency DotRep, Montant, Dif, PlusValueN, PlusValueN1;
};
TLigneJustificatifVMP LigneJustificatifVMP(const TLigneJustifVMP& Ligne);

// The label of an extra-accounting code under the regime ("RN" or another).
std::string LibelleExtraComptableVMP(const std::string& Code, bool RegimeRN);

// "Totalisation": SXS, SXR, S9E, then SRSDC2 (regime other than "RN") or S9D ("RN"), each with its total.
std::vector<std::pair<std::string, Currency>> TotalisationJustificatifVMP(const std::vector<TLigneJustificatifVMP>& Lignes,
                                                                          bool RegimeRN);

}  // namespace kel
