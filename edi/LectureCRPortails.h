// The fetch of what the EDI portals hold for the firm over a period: TWSJDCLectureCR reads the JeDeclare portal
// through its library, TWSASPOneLectureCR the ASPOne portal through the client component's link. The pieces are
// saved as files in the firm's reception folders (a name the portal gives keeps its last component only), then
// applied: the EDIFACT reports by TraiterFichiersCR, the payroll and archive returns by their own processing.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "edi/HistoriqueEDI.h"
#include "edi/TraitementCR.h"
#include "edi/WSJeDeclare.h"
#include "foundation/KELTypes.h"

namespace kel {

enum TTypeSelection { tsRecuperer, tsNonRecuperer };
enum TTypeRetour { trADS, trACS, trARS, trRCP, trACSARSRCP, trACSARS, trTous };
using TListeTypeGenerationEDI = std::set<TTypeGenerationEDI>;

// The caller's wait window; every member may be left empty.
struct TAttenteLCR {
  std::function<void(const std::string&)> Message;
  std::function<void(int32_t)> Maximum;
  std::function<void(int32_t)> Position;
  std::function<void()> Avancer;
};

class TWSJDCLectureCR {
public:
  // Connects with the account ConnecterWSJeDeclare chooses (the dossier's own when UtilJDCDosCompta).
  TWSJDCLectureCR(const std::string& NomEditeur, const std::string& NomLogiciel, bool Autonome, TAppliWS Appli,
                  bool UtilJDCDosCompta);
  // Connects with that account (the password stored scrambled).
  TWSJDCLectureCR(const std::string& NomEditeur, const std::string& NomLogiciel, const std::string& Utilisateur,
                  const std::string& MotDePasse);
  bool Connecte() const { return FConnecte; }

  // Reads every kind of ListeTge, in the order of the kinds, and returns the names of the files saved; when
  // AvecTraitement and something was saved, applies them (Affichage shows the outcome). A list request that the
  // portal does not answer with "00" raises; the files saved until then stay.
  TStringList LectureCR(TDateTime DateDebPeriode, TDateTime DateFinPeriode, TTypeSelection TypeSelect,
                        const TAttenteLCR* AttenteLCR, bool AvecTraitement, const TListeTypeGenerationEDI& ListeTge,
                        TTypeRetour TypeRetour, bool Autonome, bool FichiersZip, bool NePasAfficherErreur,
                        const TAffichageCR& Affichage = {});

  int32_t FNbFicDepose = 0;

private:
  bool FConnecte = false;
};

class TWSASPOneLectureCR {
public:
  explicit TWSASPOneLectureCR(bool Autonome) : FAutonome(Autonome) {}
  // Records the portal's declarations of the pending deposits, then fetches the reports of the period's
  // declarations and applies them; the report names fetched, each once.
  TStringList LectureCR(TDateTime DateDebPeriode, TDateTime DateFinPeriode, const TAttenteLCR* AttenteLCR,
                        const TAffichageCR& Affichage = {});

  bool FAutonome = false;
};

}  // namespace kel
