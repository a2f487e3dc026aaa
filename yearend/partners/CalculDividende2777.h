// The values of the monthly 2777 return of a dividend distribution, kept one box per row in RCM_CERFA of the
// dossier's accounting base under the payment date text "dd/mm/yyyy" followed by the box code: the page set of
// the payment date, the header boxes of a generation, and the bases recomputed from the lines of the distribution
// (flat-rate levies, social levies, withholdings at source, the foreign-company withholding slots). Every stop
// before a write leaves RCM_CERFA as it was; the bases are rewritten in one write block, boxes typed by the user
// under other codes staying. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// A page of the return: its layout code, its title and its year folder (-1: the newest one of the layout).
struct TInformationCERFA {
  std::string CERFA_VRE, CERFA_NOM, CERFA_BASE = "DB_D_COMPTA", CERFA_TABLE = "RCM_CERFA";
  int32_t CERFA_MILLESIME = -1;
};

// The pages of the short form (Abrege) or the full form for a payment date; EGestion "Millésime %d non géré !" with
// the payment year for a date on or before 31/12/2015.
std::vector<TInformationCERFA> PagesCERFA2777(TDateTime Paiement, bool Abrege);

// The layout file of a page: the statement-layout folder, its year folder (the newest one holding the layout for
// -1), the layout code and ".vre", letter case as found on disk.
std::string FichierPageCERFA(const TInformationCERFA& Page);

// The boxes of a layout's fields: each field code cut at its first ";", a code marked ";#" (a box of the payment
// date) prefixed by Prefixe; blank codes left out, each code once.
std::vector<std::string> BoitesPageCERFA(const std::vector<std::string>& Champs, const std::string& Prefixe);

// The prefix of the boxes of a payment date: "dd/mm/yyyy".
std::string PrefixeRCM(TDateTime Paiement);

// Box Code: the row updated when it exists, else appended.
void EcrireValeurRCM(const std::string& Code, const std::string& Texte, Currency Valeur);

// The rows stored for the payment date.
int32_t NombreValeursRCM(TDateTime Paiement);

// The header of a generation for distribution DivCode: MOIS, ANNEE, the December and January instalment months and
// the social-levy rate; SNBACTIONS made from the shares when missing; the distribution's 2777 date set to Aujourdhui.
// Ecraser: the rows of the payment date are deleted first. The refusal, empty when written: "La date de paiement
// doit être renseignée !".
std::string GenererEntete2777(int32_t DivCode, bool Ecraser, TDateTime Aujourdhui);

// Computes and stores the bases of the return of distribution DivCode (the short form when Abrege) and returns its
// pages: first an empty row for every box of the pages' layouts not yet stored, so that the pages can be typed
// into, then the bases. EGestion before anything is written: "Millésime %d non géré !", and "Mise en page "%s"
// introuvable !" for a page whose layout file is missing.
std::vector<TInformationCERFA> Calculer2777(int32_t DivCode, bool Abrege);

}  // namespace kel
