// The rules of the VAT return assistant that need no window: the stored returns and instalments with their
// summary amounts (MontantsDeclarationTVA.h), the filter of the list by exercise, who may change a filed
// return, the checks before an EDI filing and what the filing window receives. Main thread; reads the open
// dossier.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vat/returns/MontantsDeclarationTVA.h"

namespace kel {

// One CERFA_TVA row as the assistant lists it.
struct TLigneAssistantTVA {
  int32_t CtCode = 0;
  TDeclarationTVA Declaration;
  bool Edite = false, Transmis = false, Compta = false, Scraping = false;
  std::string Remb;
  int32_t DaaId = -1;
  TMontantsDeclarationTVA Montants;
};

// The list's filter: "N et N+1", "N seulement", "Tout", "Révision".
enum class TFiltreAssistantTVA : uint8_t { faNetNP1 = 0, faN = 1, faTout = 2, faRevision = 3 };

// Every CERFA_TVA row in the order (year, month, instalment, group, kind), its amounts computed from Infos;
// the nil mark read per row.
std::vector<TLigneAssistantTVA> LireDeclarationsAssistantTVA(const TInfosCerfasTVA& Infos, const TDossierTVA& Dossier);

// The row is listed under the filter. Recap (the returns' recap print is running) drops the instalments, the
// group returns and the 3310-A and single-taxable-person ones. An ordinary return of a first month of exercise
// without lines is never listed.
bool DeclarationTVAFiltree(const TLigneAssistantTVA& Ligne, TFiltreAssistantTVA Filtre, bool Recap);

// Whether the collaborator may change or delete the return of that key: always outside the web-client access
// or with the right "RETV"; else only a return not filed yet (or absent).
bool AutoriserModificationCERFA(const std::vector<TLigneAssistantTVA>& Lignes, int32_t Annee, int32_t Mois, bool Acompte,
                                bool Groupe, int32_t Assujetti, bool ModeAccesClient, bool DroitRETV);

// The refusal of an EDI filing of the row (null: the list is empty); empty when the filing may go on.
std::string ControlerEDITVA(const TLigneAssistantTVA* Ligne);

// What the EDI filing window receives of the selected row.
struct TDemandeEDITVA {
  int32_t Annee = 0, Mois = 0;
  int32_t DaaId = -1;
  Currency APayer;
  bool Acompte = false, Groupe = false;
  std::string Regime;
  int32_t Assujetti = 0;
  bool PerimetreAssujettiUnique = false;
};
TDemandeEDITVA DemandeEDITVA(const TLigneAssistantTVA& Ligne);

// The application colour (its name in the colour table) of a row's month and year cells: an instalment
// "VERT_VR", a group or 3310-A return "ORANGE_VR", a single taxable person's "BLEU_VR", any other "JAUNE_VR".
const char* CouleurGenreDeclarationTVA(const TDeclarationTVA& Declaration);

// The entry reference of a return's settlement entry, or of an instalment's.
std::string ReferenceEcritureDeclarationTVA(int32_t Mois, int32_t Annee, bool Acompte);

}  // namespace kel
