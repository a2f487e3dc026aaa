// What the two chain prints hold: "Liste d'un enchainement" (the states of a chain in order, with their label,
// layout file and origin) and "Description des enchainements" (for a chain, or one state, the groupings each
// state uses with their statistics code, year column, origin and formula). A chain is looked for in the firm's
// own booklet base, then in the delivered one; each state in the base the previous state was found in, then in
// the other, the origin following the base it was found in.
//
// A year-of-forms state's groupings carry the EDI zone code of their year column, from the zone table of the
// delivered base for the form's EDI code and the year of forms (empty when the table has none).
//
// Guarantees: reads the booklet bases and the layouts; codes reach SQL only as quoted literals.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kel {

struct TEditionTableau;

// Told the label of each state as its reading begins ("Traitement de l'état : " and the label), or empty.
using TEtapeEnchainement = std::function<void(const std::string& Texte)>;

struct TLigneListeEnch {
  std::string EncCod, EncLib, EtaCod, EtaLib, Vre, Origine;  // Origine: "Personnel" or "Standard"
};
// No row for a chain neither base holds; EGestion "Code non trouvé ! (%s)" for a state neither base holds.
std::vector<TLigneListeEnch> LignesListeEnchainement(const std::string& Ench, const TEtapeEnchainement& Etape = {});

struct TLigneDescriptionEnch {
  std::string RegCode, RegLib, RegStat, CodeTDFC, Type, EtaCode, EtaLib, PtNat, Formule;  // Type "P" or " "
};
// The groupings of the chain's states; EGestion "Etat "%s" non trouvé !" for a state neither base holds.
std::vector<TLigneDescriptionEnch> LignesDescriptionEnchainement(const std::string& Ench, int32_t Millesime,
                                                                 const TEtapeEnchainement& Etape = {});
// The same for one state; a detail state without grouping gives one row "Aucun code regroupement trouvé !".
std::vector<TLigneDescriptionEnch> LignesDescriptionEtat(const std::string& CodeEtat, int32_t Millesime,
                                                         const TEtapeEnchainement& Etape = {});

// The EDI code of a form: its layout's title, without the version that may follow it ("(VERSION=nn)"). A
// layout that cannot be read raises the layout reader's error.
std::string CodeEtatTDFC(const std::string& Fichier);

TEditionTableau EditionListeEnchainement(const std::vector<TLigneListeEnch>& Lignes);
TEditionTableau EditionDescriptionEnchainements(const std::vector<TLigneDescriptionEnch>& Lignes);

}  // namespace kel
