/*
 * Turns the control messages of an EDI generation into text for the grids and the print. The grid
 * cells and the print's group lines read the same fields: a form with its page, then a zone with
 * its line, where CodeTDFC stands in when there is no zone code. The sort hands out pointers
 * instead of copies. The report's title and function code follow from the file extension, refined
 * by the payment code or the date for two kinds of file. Nothing is kept between calls.
 */
#include "edi/ControleGenerationEDI.h"

#include <algorithm>
#include <filesystem>

#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {

TCellulesMessageEDI CellulesMessageEDI(const TMessageErreur& Message) {
  TCellulesMessageEDI c;
  c.Etat = Message.Etat;
  if (!Message.EtatLib.empty()) c.Etat += " - " + Message.EtatLib;
  // Index 0 means no page, so nothing is added; IndiceLg follows the same rule for the line.
  if (Message.IndicePg != 0) c.Etat += Format(" (page %d)", Message.IndicePg);
  if (!Message.CodeZone.empty()) {
    c.Zone = Message.CodeZone;
    if (!Message.LibZone.empty()) c.Zone += " - " + Message.LibZone;
  } else {
    c.Zone = Message.CodeTDFC;
  }
  if (Message.IndiceLg != 0) c.Zone += Format(" (ligne %d)", Message.IndiceLg);
  c.Libelle = Message.LibelleErreur1;
  if (!Message.LibelleErreur2.empty()) c.Libelle += "\n" + Message.LibelleErreur2;
  c.Valeur = Message.Valeur;
  c.Information = "Valeur : \"" + c.Valeur + "\r\n" + c.Libelle + "\"";
  return c;
}

std::vector<const TMessageErreur*> MessagesTriesEDI(const TListeMessagesEDI& Messages) {
  std::vector<const TMessageErreur*> r;
  // Null entries are dropped, so the comparison below can follow both pointers. The messages still
  // belong to the list, and the result is valid only as long as they live there.
  for (const auto& m : Messages)
    if (m) r.push_back(m.get());
  std::stable_sort(r.begin(), r.end(), [](const TMessageErreur* a, const TMessageErreur* b) {
    if (a->TypeMessageEDI != b->TypeMessageEDI) return a->TypeMessageEDI < b->TypeMessageEDI;
    if (a->Etat != b->Etat) return a->Etat < b->Etat;
    if (a->IndicePg != b->IndicePg) return a->IndicePg < b->IndicePg;
    // Zone codes compare as text, so "10" comes before "9", while pages and lines compare as
    // numbers.
    if (a->CodeZone != b->CodeZone) return a->CodeZone < b->CodeZone;
    return a->IndiceLg < b->IndiceLg;
  });
  return r;
}

std::string LigneEtatEditionEDI(const TMessageErreur& Message, bool AppliEnPaie) {
  std::string l = (AppliEnPaie ? "Etablissement " : "Etat ") + Message.Etat;
  if (!Message.EtatLib.empty()) l += " - \"" + Message.EtatLib + "\"";
  if (Message.IndicePg != 0) l += "  " + Format("Page %d  ", Message.IndicePg);
  return l;
}

std::string LigneZoneEditionEDI(const TMessageErreur& Message, bool AppliEnPaie) {
  std::string suite;
  if (!Message.CodeZone.empty()) {
    suite = Message.CodeZone;
    if (!Message.LibZone.empty()) suite += " - \"" + Message.LibZone + "\"";
  } else {
    suite = Message.CodeTDFC;
  }
  if (suite.empty()) return std::string();
  std::string l = (AppliEnPaie ? "Bordereau " : "Zone ") + suite;
  if (Message.IndiceLg != 0) l += "  " + Format("ligne %d  ", Message.IndiceLg);
  return l;
}

void TitreCompteRenduEDI(const std::string& NomFichier, const std::string& CodeTypeGen, TDateTime DateGen,
                         std::string& Titre, std::string& FctCode) {
  // Upper case lets ".edp" and ".EDP" take the same branch.
  const std::string ext = UpperCase(std::filesystem::path(NomFichier).extension().string());
  const std::string debut = "Compte rendu de la génération du fichier ";
  if (ext == ".EDP") {
    Titre = debut + "EDI-Paiement";
    if (CodeTypeGen == "IS" || CodeTypeGen == "ISS") FctCode = "RGIS";
    else if (CodeTypeGen == "AS" || CodeTypeGen == "DEF") FctCode = "RTXP";
    else if (CodeTypeGen == "TS" || CodeTypeGen == "TSS") FctCode = "RTSA";
    else FctCode = "CEDI";
  } else if (ext == ".TVA") {
    Titre = debut + "EDI-TVA";
    if (DateGen != 0) {
      int a = 0, m = 0, j = 0;
      DecodeDate(DateGen, a, m, j);
      // The day is left out: 15 March 2024 adds " 03/2024".
      Titre += Format(" %-02.02d/%-04.04d", m, a);
    }
    FctCode = "RETV";
  } else if (ext == ".DUCS") {
    Titre = debut + "DUCS-EDI";
    FctCode = "PEDI";
  } else if (ext == ".MUT") {
    Titre = debut + "EDI-MUTUELLE";
    FctCode = "PEDI";
  } else if (ext.rfind(".CA", 0) == 0) {
    // Only the beginning is compared, so ".CA1" and ".CAB" both land here.
    Titre = debut + "EDI-TDFC";
    FctCode = "CEDI";
  } else {
    Titre = "Compte rendu";
  }
}

}  // namespace kel
