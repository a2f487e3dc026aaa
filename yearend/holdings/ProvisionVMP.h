// The figures of a security at the revision date as its card shows them, and its provision: allowance of the
// exercise, reversal and closing provision, stored in the VMP row (VMP_PROV_CLOT, VMP_PROV_OUV and VMP_DOT_REP,
// the allowance when positive, the reversal negated when negative) for the year-end entry. The latest price
// proposed from the lines and its storing. The checks of a line of the card before it is stored. Main thread,
// dossier open.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

struct TProvisionVMP {
  Currency Dotation;
  Currency Reprise;
  Currency Cloture;
  // What VMP_DOT_REP receives.
  Currency DotRep;
};

struct TChiffresVMP {
  double NbTitres = 0;
  // Shares held × latest price, 5 decimals.
  double Portefeuille = 0;
  Currency TotalSituation;  // up to the revision date
  Currency TotalCloture;    // every line
  Currency PlusMoinsValue;
  Currency ValeurLatente;   // portfolio − (total situation + realised result)
  Currency SoldeTheorique;  // total situation + realised result
  Currency CoutAchat;       // purchases up to the revision date, disposals not deducted
  Currency ProvOuverture;
  TProvisionVMP Provision;
};

// Purchase cost M, portfolio value P, total situation T, realised result R, latent gain V, opening provision O.
TProvisionVMP CalculProvisionVMP(Currency M, Currency P, Currency T, Currency R, Currency V, Currency O);

// Sum over the purchases up to the revision date of quantity × unit price, accumulated as an amount; disposals
// are not deducted, a purchase of 0 shares counts for nothing.
Currency MtDotationReprise(int32_t CodeVMP);

// The security's figures read from the register, its provision computed; an unknown security raises EGestion.
TChiffresVMP ChiffresVMP(int32_t CodeVMP);
// The figures, and the provision stored in one write block.
TChiffresVMP CalculerProvision(int32_t CodeVMP);

// The latest line (latest date, then highest code) and its unit price (quantity taken to 4 decimals); false
// when the security has no line.
bool DernierCoursLignes(int32_t CodeVMP, TDateTime& Date, double& Prix);

enum class TMajCours {
  Aucune,
  Enregistrer,     // the price date was empty: the latest line's date and price are stored
  DemanderDate,    // "La dernière date saisie est supérieure à la date du cours des titres renseignée, ..."
  DemanderCours,   // "Voulez-vous mettre à jour le cours ?"
};
// What the card does with the latest line's price, given the price and its date (0 when empty).
TMajCours DecisionCours(TDateTime DateCours, double Cours, TDateTime DateLigne, double Prix);
// Stores the price date and the price rounded to 5 decimals.
void EnregistrerCours(int32_t CodeVMP, TDateTime Date, double Prix);

// A line of the card about to be stored: the warning and the column to focus (0 date, 3 mode, 4 amount,
// 5 quantity), an empty message when the line may be stored. A line taken from the ledger ("E") is checked
// on its quantity only.
struct TControleLigneVMP {
  std::string Message;
  int Colonne = -1;
};
TControleLigneVMP ControlerLigneVMP(const std::string& Type, TDateTime Date, Currency Montant, double Qte,
                                    const std::string& Mode);
// Whether a column of the grid takes keys: a ledger line only its quantity.
bool ColonneModifiableVMP(const std::string& Type, int Colonne);

}  // namespace kel
