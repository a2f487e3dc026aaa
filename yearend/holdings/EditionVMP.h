// The data of the securities statement and of the reconciliation of the register with the ledger.
//   DonneesEditionVMP: one row per line of the securities of the categories CategDeb to CategFin, up to the
//     revision date, with the running balance of shares and, on a disposal, its first-in first-out result;
//     AffDetCession adds after each disposal one row "D" per parcel it took ("Calcul de la cession du ... -
//     Achat du ..."); PasAffCessionZero leaves out a disposal that empties the holding and the security's
//     earlier rows. Rows in the statement's order: category, date, then order of making.
//   CalculerRapprochementVMP: per security and account, the opening value, the purchases, disposals and results
//     of the exercise from the register, and per account the ledger's figures (opening-entry journals,
//     treasury debits and credits, situation journals, balance up to the revision date), read for the accounts
//     TailleLot at a time. Securities without an account are listed by label and reconciled nowhere.
// Main thread, dossier open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TLigneEditionVMP {
  int32_t Code = 0, LgnCode = 0;
  std::string Categ, Lib, Cpt, LgnLib, LgnPiece, Type, Mode;
  TDateTime Date = 0, DateCours = 0;
  Currency ProvClot, ProvOuv, DotRep, Montant, PlusMoinsValue;
  double Cours = 0, Qte = 0, SoldeTitre = 0, PU = 0;
};

std::vector<TLigneEditionVMP> DonneesEditionVMP(const std::string& CategDeb, const std::string& CategFin, bool AffDetCession,
                                                bool PasAffCessionZero);

struct TLigneRappVMP {
  int32_t Code = 0;
  std::string Compte, CompteLib, Categ, Lib;
  TDateTime Date = 0;
  Currency Montant, PlusMoinsValue, AchatExN, CessionExN, TotPMVEx;
  Currency ComptaDebEx, ComptaAchat, ComptaCession, ComptaPMValExo, ComptaSolde;
};

struct TRapprochementVMP {
  std::vector<TLigneRappVMP> Lignes;   // by account, then category
  std::vector<std::string> SansCompte;  // "VMP sans compte comptable lié"
};

TRapprochementVMP CalculerRapprochementVMP(std::size_t TailleLot = 150);

}  // namespace kel
