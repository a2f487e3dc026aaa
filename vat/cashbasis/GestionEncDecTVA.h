// What the receipts and payments windows of a VAT return work on, without windows: the rows of a return being
// generated loaded once from the settlement splits of the books (from the exercise's start to the end of the
// declared month, summed per operation code, VAT code, rate, rate date and intra-community flag, in one write
// block), their recovery from the books, the checks of a row before it is stored, the month's totals, and the
// settlement lines of each side with their splits. Values reach SQL as literals. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/cashbasis/DetailEncaisTVA.h"
#include "vat/cashbasis/TVAEncaissements.h"
#include "vat/common/TypesTVA.h"

namespace kel {

// Loads the return's rows when it is being generated (Nouvel) and has none; the number of rows added.
int32_t ChargerEncDecDeclaration(TTypeTVAEncaissDecaiss Cote, int32_t CtCode, int32_t Annee, int32_t Mois, bool Nouvel);
// Every row of the return deleted, then the books' figures loaded again.
int32_t RecupererEncDecDeclaration(TTypeTVAEncaissDecaiss Cote, int32_t CtCode, int32_t Annee, int32_t Mois);

// The first failed check's message, empty when the row may be stored: the VAT code given and known, the
// operation code given, and no other row of the return with the same VAT code, operation code (receipts: as
// shown when the return's form is CA3) and rate.
std::string VerifierLigneEncDec(TTypeTVAEncaissDecaiss Cote, const TLigneEncDecTVA& Ligne,
                                const std::vector<TLigneEncDecTVA>& Copie, TTypeTVA RegTVADecl);
// Updates a stored row (its code given), or appends it (code 0: the new code written back).
void EnregistrerLigneEncDec(TTypeTVAEncaissDecaiss Cote, TLigneEncDecTVA& Ligne);
void SupprimerLigneEncDec(TTypeTVAEncaissDecaiss Cote, int32_t Code);
// Every row of the side, all returns.
std::vector<TLigneEncDecTVA> LireToutesLignesEncDec(TTypeTVAEncaissDecaiss Cote);

struct TTotauxEncDecTVA {
  Currency TTC, HT, TVA;
};
// The rows of every return of that year and month.
TTotauxEncDecTVA TotaliserEncDecMois(TTypeTVAEncaissDecaiss Cote, int32_t Annee, int32_t Mois);

// A settlement line with splits on the side, and its splits.
struct TReglementTVA {
  TLigneDetailEncais Ligne;  // the first split's row (line fields)
  std::vector<TLigneDetailEncais> Repartitions;
  Currency TotalReparti;  // every split of the line
};
// In line date order.
std::vector<TReglementTVA> LireReglementsTVA(TTypeTVAEncaissDecaiss Cote);
// Receipts: credit less debit (debit less credit on an intra-community account); payments: debit less credit.
Currency MontantReglementTVA(TTypeTVAEncaissDecaiss Cote, const TLigneDetailEncais& Ligne);
// Receipts: a customer "C", a customer advance (4191) or an intra-community supplier "F"; payments: a supplier
// "F" or a supplier advance (4091).
bool CompteReglementAccepte(TTypeTVAEncaissDecaiss Cote, const std::string& Compte, bool IntraCommunautaire);

}  // namespace kel
