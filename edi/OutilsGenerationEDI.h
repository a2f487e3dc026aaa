// What the filings' generators share: the current dossier's row of the commons (DOSSIER) as texts, for the
// declarant's name and address segments, the message reference every filing gives its messages, the record
// of a generation problem, and the evaluation of the computed fields of the forms' layouts.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "edi/SegmentsEDI.h"
#include "foundation/KELTypes.h"

namespace kel {

// The current dossier's row of DOSSIER (firm's commons); Trouve false and every text empty without one.
struct TDossierEDI {
  bool Trouve = false, Morale = false, Arret = false;
  std::string RS, Prenom, Siren, SirenAU, Nic, Naf, Profession, NumVoie, NatVoie, Cplt, Hameau, Bureau, Postal,
      Pays;
};
TDossierEDI LireDossierEDI();

// A message reference: Prefixe, the digits of the date-time Maintenant (days and tenths of a microsecond),
// kept to the last 29 - |Fin| of them, then Fin. The clock moves by steps of 8.64 ms: two messages of one
// interchange built within one step would share their reference, their log rows and later their reports, so
// a value not above Derniere takes Derniere + 1; Derniere keeps the value given.
std::string ReferenceMessageEDI(const std::string& Prefixe, const std::string& Fin, TDateTime Maintenant,
                                long long& Derniere);

// A generation problem of the form Etat (its title EtatLib) added to Liste, for the zone CodeZone with its value;
// an error marks the file erroneous. The message is returned for its other texts.
TMessageErreur& AjouterMessageGenerationEDI(TListeMessagesEDI& Liste, bool& ErreurFichier, TTypeMessageEDI Type,
                                            const std::string& Etat, const std::string& EtatLib,
                                            const std::string& CodeZone, const std::string& Libelle1,
                                            const std::string& Valeur);

// A computed field: its value already known (Calcules), else its formula (Formules) evaluated, each operand,
// brackets removed, valued by Operande, the result written by Texte and kept in Calcules. A field without a
// formula, or one whose formula comes back to itself (EnCours: the fields being evaluated), is "0". An
// evaluation failure passes on.
std::string CalculerChampEDI(const std::string& Code, std::map<std::string, std::string>& Calcules,
                             const std::map<std::string, std::string>& Formules, std::set<std::string>& EnCours,
                             const std::function<double(const std::string& Nom)>& Operande,
                             const std::function<std::string(double Valeur)>& Texte);

}  // namespace kel
