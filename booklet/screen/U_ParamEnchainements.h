// The rules of the chain parameters window over the firm's own booklet base (the delivered base is only read):
// a chain deleted with its intercalary pages, states added and imported at the end of a chain, a line erased,
// and the label a chain's line shows.
//
// Intercalary states ("#INTERCAL..." codes of the firm's ETAT) belong to one chain: they go with their chain
// or their line. Guarantees: a deletion runs in one level of the firm's base; codes reach SQL only as quoted
// literals (no LIKE pattern is built from them).
#pragma once

#include <cstdint>
#include <string>

namespace kel {

class TKELTable;
class TMemTable;

// The delivered base has a chain of that code (the firm's chain would then replace it on the screen).
bool EnchainementStandardExiste(const std::string& EncCode);
// The firm's base has a chain of that code.
bool EnchainementPersoExiste(const std::string& EncCode);
// "Créer ench..." of the selection detail: the firm's chain EncCode labelled Libelle (EGestion "Code déjà
// existant !" when the firm's base has that code), its lines the list's rows in order but the "#DIVERS" ones
// (orders from 0); each "#INTERCAL" row's line shows a firm intercalary state of its own ("#INTERCAL_" and the
// line's number, the row's label, the rest as the delivered "#INTERCAL") when the delivered base has that
// state. In one level of the firm's base. The number of lines.
int32_t CreerEnchainementSelection(const std::string& EncCode, const std::string& Libelle, TKELTable& Selection);
// The chain, its lines and its intercalary states deleted from the firm's base.
void SupprimerEnchainementPerso(const std::string& EncCode);
// A state appended to a chain of the firm's base after its last line (0 for the first); its order.
int32_t AjouterEtatEnchainement(const std::string& EncCode, const std::string& EtaCode);
// A line of a chain erased, and the firm's intercalary state it showed.
void EffacerLigneEnchainement(int32_t EeCode);
// The line EeCode of the firm's chain EncCode swapped in order with its neighbour Pas lines away (-1 the one
// before, +1 the one after); nothing at the chain's first or last line. False when the line is not found.
bool DeplacerLigneEnchainement(const std::string& EncCode, int32_t EeCode, int32_t Pas);
// The states of Source (of the delivered base, or of the firm's) appended to the firm's chain Cible in their
// order, numbered from its greatest order + 1; how many.
int32_t ImporterEtatsEnchainement(bool SourceStandard, const std::string& Source, const std::string& Cible);
// "<label> (Personnel)" / "<label> (Standard)" / "ETAT INTROUVABLE !" (empty for no code); the firm's state
// read only in personal mode.
std::string LibelleLigneEnchainement(const std::string& EtaCode, bool ModePerso, TMemTable& Perso, TMemTable& Standard);

}  // namespace kel
