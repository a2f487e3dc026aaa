// The invoices the JeDeclare portal relays for a dossier's partners: the zip the portal library hands over holds
// the message as a MIME text, whose attachments (an XML description and the PDF invoice, in Base64) are cut out,
// decoded and read; the PDF is copied into the deposit folder under the SIRET, the message number and the kind,
// and may be stored in the dossier's basket of the document-deposit service.
//
// Everything in the message comes from outside: the archive is extracted into a folder of its own in the user's
// private temporary folder (an entry leaving it is refused), an attachment keeps the last component of the name
// it gives, and a SIRET that is not 14 letters or digits names no file. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/KELCodes.h"

namespace kel {

class TIVarkoQuib;

// One attachment of a MIME text: the last component of the name it gives, and its collected (Base64) lines.
struct TPieceMIME {
  std::string Nom, Contenu;
};
// The attachments of the MIME text whose names have one of the extensions (compared exactly), in order: a part
// opens on a line holding "Content-Disposition: attachment" (its "filename=" on that line after the first ";", or
// on the next) and closes on the boundary "------=_"; empty lines are skipped.
std::vector<TPieceMIME> PiecesJointesMIME(const std::string& CheminMime, const std::vector<std::string>& Extensions);
// The bytes of a Base64 text written to Dest, replacing it.
void EcrireBase64(const std::string& Dest, const std::string& Base64);

class TMailJeDeclare {
public:
  TMailJeDeclare();
  ~TMailJeDeclare();
  TMailJeDeclare(const TMailJeDeclare&) = delete;
  TMailJeDeclare& operator=(const TMailJeDeclare&) = delete;

  // True when the message's invoice PDF was copied into DossierDepot.
  bool RecupererFactures(const std::string& CheminFichierCompresse, const std::string& DossierDepot,
                         const std::string& NumMessage);
  // Cuts the MIME text into its ".xml" and ".pdf" attachments (beside it) and decodes them.
  void Decortiquer(const std::string& CheminMime);
  // Writes the bytes of the Base64 text to Dest, replacing it.
  static void Decodebase64(const std::string& Dest, const std::string& SResult);
  static std::string TexteFichier(const std::string& Chemin);
  // ADR_CODE of the dossier of that SIRET (SIREN and NIC, else the SIREN alone); empty when none.
  static std::string CodeDossierSiret(const std::string& Siret);
  bool EnregistrerPieceJointeIVarko(const std::string& FicADeposer, const std::string& CodeDossier, TypeFacture TFact,
                                    int32_t IdBoiteDepot, const std::string& Siret);
  // The SIRET, dossier and kind taken from the file's name ("<SIRET>_<number>_factv.pdf").
  bool EnregistrerPieceJointeIVarko(const std::string& FicADeposer, int32_t IdBoiteDepot);

  bool FConnexionImpossible = false;
  bool FNePasAfficherErreur = false;
  std::string NomFicXML, NomFicPdf;

private:
  std::unique_ptr<TIVarkoQuib> IVarkoQuib;
};

}  // namespace kel
