// The outputs of a report edition once the user chose them (the generic preview's "Imprimer"): paper, e-mail,
// PDF file and document store, in that order, each PDF sealed by the signing tool when asked (a failed seal
// raises and stops the later outputs) and protected by the typed password. The PDFs of the e-mail and of the
// document store go into the per-user temporary folder. Paper, the document-store filing and the e-mail
// handler are the owner's (hooks); without an e-mail handler the desktop mail client is used.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "reports/U_ChoixImpression.h"
#include "reports/U_QuickRep.h"

namespace kel {

class TSortiesEdition {
public:
  // The documents, in order (a list, or the one active report).
  std::vector<TQuickRep*> Rapports;
  // The title the outputs carry (the dialog's document name).
  std::string Titre;
  std::string AdresseEMailDest;

  std::function<void()> Imprimer;
  std::function<void(const std::string& EMail, const std::string& Fichier)> SurMailClick;
  std::function<void(const std::string& Fichier, const TChoixUtilImpression& Choix, bool FichierCertifie)> SurGEDClick;
  // Called before each document of the list is prepared for a PDF (its number from 0), as the preview does when
  // it shows that document.
  std::function<void(int Numero, TQuickRep& Rapport)> SurAvantRapport;
  // Opens a PDF with its program (the shell's "open" by default).
  std::function<void(const std::string& Fichier)> OuvrirFichier;

  // Every output of the choice, in order; nothing for the empty choice.
  void Executer(const TChoixSorties& Choix);

  // Writes the documents into Fichier: with a password, 128-bit encryption and no PDF/A, else the program's
  // protection settings; sealed when Certifier (its error raised). True when it returns.
  bool ExportQuickRepFichierPDF(const std::string& MotDePasse, const std::string& Fichier, bool Certifier);

  // Where the outputs write: the PDF of the macro's "IMPRIMERPDF" line (the title's "/" made "-"), and the
  // e-mail's file.
  static std::string FichierMacroPDF(const std::string& Modele, const std::string& Titre);
  static std::string FichierEMail(const std::string& Titre);
  static std::string FichierGED();

private:
  void SortiePDF(const TChoixSorties& Choix);
  void SortieEMail(const TChoixSorties& Choix);
  void SortieGED(const TChoixSorties& Choix);
};

}  // namespace kel
