// The reader of the EDIFACT answers to a filing: processing reports of the partner ("ACS"), receipts of the
// final recipient ("ARS"), answers to requests and attestations of membership sent by an approved management
// centre. One file gives one TCRTDFC per message: its level, the references that tie it to the filing sent,
// its dates and the readable lines shown to the user and stored in the filing log.
//
// The reader scans lines and segments; it does not validate the interchange: it picks the segments it knows
// at the positions it knows and ignores the others. Files are read in the ANSI code page. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "edi/HistoriqueEDI.h"
#include "foundation/KELTypes.h"

namespace kel {

// One message of a processing report.
class TCRTDFC {
public:
  // "F" tax package, "T" VAT, "P" payment, "R" request, "I" partner return, "A" attestation of an OGA.
  char TypeCRTDFC = 'F';
  // Empty until known, then "DGI", "OGA" or "PED".
  std::string TypeEmetteur;
  std::string NumerOrig;
  std::string CodeDossier;
  // "A" accepted, "P" accepted with anomalies, "T" rejected.
  std::string NiveauRejet = "A";
  // "*" while the initial sender is unknown.
  std::string IdentEmet = "*";
  std::string CodeCollab;
  TDateTime DateReceptDepot = 0;
  TDateTime DateGener = 0;
  TDateTime DateReceptCR = 0;
  TDateTime HeureReceptCR = 0;
  TStringList ListeErreurs;
};
using TListeCRTDFC = std::vector<std::unique_ptr<TCRTDFC>>;

// What the reader tells about the whole file.
struct TRenseignementCR {
  bool TypeARS = false;
  bool TypeEDI_REPONSE = false;
  bool TypeRCS = false;
  std::string CabDossCR;
  TTypeGenerationEDI TypeFichierEDICr = tgeEDITDFC;
};

// Reads the report file at Chemin, appending one message per EDIFACT message to Liste. MessageFichier ends
// as the recipient of the interchange, or a text beginning with "Erreur :" when the file is not a report
// (no message then), or the attestation notice. The lock file "<path>.blk" exists only during the reading;
// when one is there and cannot be removed the file is not read. A date or time that is not numeric raises
// EConvertError, the lock removed.
void LireFichierCR(const std::string& Chemin, std::string& MessageFichier, TListeCRTDFC& Liste,
                   TRenseignementCR& Renseignement);
// The text of the report of one sent file, found under the firm's reception folder and its sub-folders by
// "*" + the name without extension + ".*"; empty when none matches.
std::string LireMotifCR(const std::string& NomFichier);
// "?'", "?+", "?:" and "??" turned back into their characters, then "::::3" into one blank.
std::string DesechapperTexteEDI(const std::string& Texte);

// ---- Segment readers: the segment text after its tag and separator ----------------------------------------------
struct TSegmentUNB {
  std::string Emetteur, Destinataire, Date, Heure, ReferenceControle, ReferenceApplication, IndicateurTest;
};
struct TSegmentUNG {
  std::string Groupe, CodeAssociation;
};
struct TSegmentUNH {
  std::string Reference, Identifiant, Reste;
};
struct TSegmentDTM {
  std::string Qualifiant, Valeur, Format;
};
struct TSegmentRFF {
  std::string Qualifiant, Reference;
};
struct TSegmentNAD {
  std::string Qualifiant, Identification, Nom, Rue, Ville, CodePostal, Pays;
};
struct TSegmentFTX {
  std::string Lignes[5];
};
// A SEQ group: its number, the status and the object (a fixed word or a 25-character zone identification).
struct TGroupeSEQ {
  std::string Numero, ListeCodes, Valeur1, Statut, Valeur3, Valeur4, Objet;
};
// A SEQ group of an attestation: the zone (form, year, data zone, segment tag) and the data segment after it.
struct TGroupeSEQCCI {
  std::string Numero, Formulaire, Annee, Zone, Balise, Donnees;
};
// A code with its code list and scope, over two segments.
struct TCoupleSegments {
  std::string Balise, ListeCodes, BaliseSuivante, Code, Portee;
};
TSegmentUNB LireSegmentUNB(std::string Segment);
TSegmentUNG LireSegmentUNG(std::string Segment);
TSegmentUNH LireSegmentUNH(std::string Segment);
TSegmentDTM LireSegmentDTM(std::string Segment);
TSegmentRFF LireSegmentRFF(std::string Segment);
TSegmentNAD LireSegmentNAD(std::string Segment);
// These three consume what they read: Segment keeps the text that follows (the FTX is given with its tag).
TSegmentFTX LireSegmentFTX(std::string& Segment);
TGroupeSEQ LireGroupeSEQ(std::string& Segment);
TGroupeSEQCCI LireGroupeSEQCCI(std::string& Segment);
TCoupleSegments LireCoupleSegments(std::string Segment);

}  // namespace kel
