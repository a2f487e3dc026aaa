// What the reminder letter print does around its bands: the annotation of each account and its merge into the
// lower text, the follow-up written once after a real print, and the document-store identifier given to the
// notes of that print. Main thread; no Qt here.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/reminders/SelectionRelance.h"
#include "accounting/ledgers/reminders/SuiviRelance.h"
#include "foundation/KELTypes.h"

namespace kel {

class TQuickRep;

class TLettresRelance {
public:
  TLettresRelance();
  ~TLettresRelance();
  TLettresRelance(const TLettresRelance&) = delete;
  TLettresRelance& operator=(const TLettresRelance&) = delete;

  // Account code → annotation typed in the annotations window.
  std::map<std::string, std::string> ListeAnnotations;
  // The follow-up note codes written by the last print.
  std::vector<std::string> ListeIdCpt;
  int IdentifiantGedEdition = 0;
  // Set by a preview: the follow-up runs once per print started from it.
  bool PremierPassage = true;
  // The rows the print presents (the caller's filter over TMP_RELANCE).
  std::string Filtre;
  Currency MontantMini;
  // Provenance, delay, end date and increment box of the follow-up.
  TSuiviRelance Suivi;
  // The recap window reloads the account's level after its follow-up.
  std::function<void(const std::string& Compte)> VerifCompte;

  std::string RecupererAnnotationRelance(const std::string& Compte) const;
  // The lower text of the letter with the annotation placed above it, inside one rich text.
  static std::string FusionnerTexteBas(const std::string& TexteBas, const std::string& Annotation);
  // After a real print: the follow-up of each account whose balance is not below the minimum.
  void ApresImpression();
  void ApresApercu() { PremierPassage = true; }
  // The follow-up of every account of the rows the print presents whose balance is not below the minimum, however
  // the letters went out (printed, by layout documents, by e-mail, saved).
  void EcrireSuivi();
  // The saved edition's identifier into DAA_ID of the notes of the last print; the list emptied in every case.
  void RenseignerDocGed();

  // ---- The letters ----
  // The firm's header, printed at the top of each letter; the customers' details; "Le <date>" when asked.
  std::string Entete;
  TReferenceRelance Reference = rrTiers;
  bool DateDuJour = true;
  bool GestionEcheances = true;
  // The picture (PNG) printed on a line that has documents in the store; none without it.
  std::string ImageGED;
  // One letter per account of the rows the print presents: name and address, the upper text of its level, the
  // lines to remind with their balance, the warning of other settlement modes, the lower text with the
  // annotation. The rich texts print as their plain text. A real print then calls ApresImpression.
  TQuickRep& QuickRep();
  // Before the letters: a dossier whose footer size is still 0 takes the one of its record in the firm's list.
  void ReprendreTaillePied();

private:
  struct TRapport;
  std::unique_ptr<TRapport> FRapport;
  // The lower text of the account being printed, its annotation merged.
  std::string FTexteBas;
};

}  // namespace kel
