// The recipients of a tax-package filing as the EDI-TDFC window chooses them: the query of the recipients
// offered, the saved choice restored from INFOS_FENETRE, and the rules of ticking one (a single management
// centre, the special sendings' allowed kinds, a bank sending that takes banks only and forces the normal
// declaration). Refusals are shown through the program's message box and change nothing. No windows here;
// main thread.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "edi/tdfc/GenerationTDFC.h"

namespace kel {

class TKELQuery;

// The one-letter kind of a recipient type ("DGI" "D", "OGA" "O", "CEC" "C", "CAC" "M", "BQE" "B", "ENT" "E"),
// empty for any other type.
std::string LettreTypeDestinataire(const std::string& DestType);

// The recipients query of the window on DB_C_COMPTA, ordered by code. Tous: every type but "SIE", "CANAM",
// "GTC" (and "OGA" for a firm of type "E"); otherwise the DGI, the dossier's centre (not for a firm of type
// "E"), the recipients of the dossier's banks and those chosen. Values go in as quoted literals.
std::string RequeteDestinatairesTDFC(bool Tous, const std::string& TypeCabinet, const std::string& IdOGA,
                                     const std::vector<std::string>& DestinatairesBanques,
                                     const std::set<std::string>& Choisis);
// The recipient on the query's current row (a NULL column read as empty, the type trimmed).
TDestinataireTDFC LireDestinataireTDFC(TKELQuery& Q);

class TChoixDestinatairesTDFC {
public:
  std::set<std::string> Choisis;  // the chosen codes (ListeDestinatairesFinaux)
  std::string Types;              // the chosen kinds' letters, each once, sorted (ListeTypeDest)
  // The special sendings and the declaration-kind boxes the choice drives.
  bool AttestationOG = false, CompteRenduMission = false, ExamenConformite = false;
  bool FiscaleNormale = true, SocieteMembre = false, SocieteTete = false;
  bool TypesDeclarationActifs = false;
  std::string LibelleGroupe;  // "Société fille", "Société Mère" or empty
  bool EnvoiBanque = false;

  // Ticks or unticks Courant, a row of Grille (the query's rows; their Choisi is not read); false, with its message shown, when refused.
  bool Cocher(const TDestinataireTDFC& Courant, const std::vector<TDestinataireTDFC>& Grille);

  // The saved state of the window (INFOS_FENETRE of DB_D_COMPTA, "FormEDITDFC"): the chosen codes still in
  // DESTINATAIRE, the state keys ("LISTE_ETAT") and the other controls' values by name. No recipient: "DGI".
  void Restaurer(std::vector<std::string>& EtatsSauves, std::map<std::string, std::string>& Controles);

private:
  void RecalculerTypes(const std::vector<TDestinataireTDFC>& Grille);
};

}  // namespace kel
