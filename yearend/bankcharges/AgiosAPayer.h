// One accrued bank charge of the "Agios à payer" assistant as its entry window reads and writes it, without
// windows: overdraft interest ("ID") or bank services ("SB"), its three accounts, label, amount, VAT rate, VAT and
// total; the defaults of a new one, the checks of OK and the row of AGIOS it is stored in. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

enum TTypeAgio { taInteret, taService };

struct TAgio {
  int32_t Code = 0;  // 0: a new one
  TTypeAgio Type = taInteret;
  std::string CptBQ, LibCptBQ, LibEcr, CptDeb, CptTVA;
  Currency HT, Taux, TVA, TTC;
};

// "ID" or "SB".
const char* CodeTypeAgio(TTypeAgio Type);
// The row of that code; Code 0 when there is none.
TAgio LireAgio(int32_t Code);
// A new one of the kind: prefilled from an entry line when Compte is not blank (label, account and its label,
// amount and rate), else labelled "Agios à payer" with the rate of the last row stored in the current mode; the
// regularisation and VAT accounts from the assistant's parameters when the dossier has them.
TAgio NouvelAgio(TTypeAgio Type, const std::string& Compte = std::string(), const std::string& Libelle = std::string(),
                 Currency Montant = Currency(), Currency Taux = Currency());
// VAT = rate x HT / 100 and TTC = HT + VAT, both rounded.
void CalculerAgio(TAgio& A);
// The failing points of OK in order, each with its field ("CptBQ", "CptTVA", "CptDeb", "LibEcr", "Taux").
std::vector<std::pair<std::string, std::string>> PointsAgio(const TAgio& A);
// "Avant de valider veuillez vérifier le ou les points suivants :\r" and the points, each after the first preceded
// by "\r".
std::string MessagePointsAgio(const std::vector<std::pair<std::string, std::string>>& Points);
// Stores the row (a new one takes the next code), to be booked when its HT is not 0, in the current mode; its code.
int32_t EnregistrerAgio(const TAgio& A);
// The assistant's parameter as stored (the root the choosers offer); empty where the dossier has none.
std::string RacineParametreAgio(const char* Colonne);
// The distinct accounts charged by the rows of the kind.
std::vector<std::string> ComptesUtilisesAgio(TTypeAgio Type);

}  // namespace kel
