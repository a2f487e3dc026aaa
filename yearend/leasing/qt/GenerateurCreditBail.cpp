/*
 * Prepares the entries of one financing type for the mass generation and answers the base class's
 * questions about the entries they replace. Preparer builds the choice window, the generator and
 * then the run that works on both. The counting and deleting hooks read FRun directly, so they may
 * be called only between its creation and LibererRun.
 */
#include "yearend/leasing/qt/GenerateurCreditBail.h"

#include "yearend/leasing/GenerationCreditBail.h"
#include "yearend/leasing/ListeCreditBail.h"
#include "yearend/loans/qt/F_AsChoixEcriture.h"

namespace kel {

TOGECBLF::TOGECBLF(bool SaisieAnaAuto) : TORIGenerationChoixEcr(SaisieAnaAuto, "RCRB") {}

// Defined here because destroying FRun needs the complete type, which the header only declares.
TOGECBLF::~TOGECBLF() = default;

bool TOGECBLF::Preparer(const std::string& NumTableTmp, TTypeFinancement TypeFinancement) {
  EcritureAGenerer = false;
  FChoix = std::make_unique<TFormAsChoixEcriture>(TableChoixCreditBail(TypeFinancement),
                                                  TableJournalCreditBail(TypeFinancement));
  // Tested before the generator is created, so a type without ticked contracts stops before the
  // period check.
  if (CompterCreditBailCoches(TypeFinancement) == 0) return false;
  const bool locFi = TypeFinancement == tfLocationFinanciere;
  CreerGenerateur(NumTableTmp, locFi ? "Locations financières" : "Crédits-bails");
  FRun = std::make_unique<TGenerationCreditBail>(FChoix->Choix, *FGenEcr, TypeFinancement);
  if (!FRun->Demarrer()) return false;
  return AfficherChoix("Charges constatées d'avance et à payer",
                       locFi ? "DAZ Location Financiaire / Choix des écritures à générer"
                             : "DAZ Crédit-bail / Choix des écritures à générer");
}

int TOGECBLF::NombreRemplacees() const { return static_cast<int>(FRun->ListeEntierEcrParRefCreer.size()); }

void TOGECBLF::SupprimerRemplacees(TAttente* Attente) { FRun->SupprimerEcrituresRemplacees(Attente); }

void TOGECBLF::LibererRun() { FRun.reset(); }

}  // namespace kel
