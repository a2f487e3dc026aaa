// The EDIFACT interchange writer every electronic tax filing goes through: the element formatter (release
// character, Latin-1 cleaning, cut), the envelope, message, data and security segments, each returned whole
// with its terminator, the readers that cut an interchange into segments or display lines, the record of a
// generation problem, and the file an interchange is written to.
//
// Service characters: component ":", element "+", decimal ",", release "?", segment terminator "'". The
// builders never add a line break. A value marked "formatted" goes through FormaterElementEDI with the
// length given; the others are written as the caller gives them (codes, dates and numbers only).
// Stateless; any thread.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FormatSettings.h"
#include "foundation/KELFormater.h"
#include "foundation/KELTypes.h"

namespace kel {

// Kind of a generation message: an error marks the file as erroneous, a warning does not.
enum TTypeMessageEDI : uint8_t { tmErreur = 0, tmAvertissement = 1 };

// Kind of EDI filing (ordinals as stored).
enum TTypeEnvoiEdi : uint8_t {
  teTous, teTDFC, teTVA, teDUCS, teDADSU, tePAYE, teMUTUELLE, teDNA, teTousPaie, teDucsMutuelle, teREQUETE, tePart,
  teARRET, teFCTU, teAMOR
};

// One problem found while a filing was generated.
class TMessageErreur {
public:
  std::string Etat, EtatLib, CodeZone, LibZone, CodeTDFC, Valeur, LibelleErreur1, LibelleErreur2;
  int32_t IndicePg = 0;
  int32_t IndiceLg = 0;
  TTypeMessageEDI TypeMessageEDI = tmErreur;
};
using TListeMessagesEDI = std::vector<std::unique_ptr<TMessageErreur>>;

// ---- Elements ----------------------------------------------------------------------------------------------
// Releases "?", "'", "+" and ":", blanks every character outside 33..126 and 161..255 (the euro sign becomes
// "Euro"), keeps the first Longueur characters (0: all), trims, and drops a release character left dangling
// by the cut.
std::string FormaterElementEDI(const std::string& Texte, int32_t Longueur);
// Removes the separators that end a segment body, keeping a released one.
std::string SupprimerSeparateursFinaux(const std::string& Segment, const std::string& Separateur);
std::string SegmentUNA();

// ---- Envelope and message -------------------------------------------------------------------------------------
std::string SegmentUNB(const std::string& Syntaxe, const std::string& Version, const std::string& Emetteur,
                       const std::string& QualifiantEmetteur, const std::string& RoutageEmetteur,
                       const std::string& Destinataire, const std::string& QualifiantDestinataire,
                       const std::string& RoutageDestinataire, const std::string& Date, const std::string& Heure,
                       const std::string& ReferenceControle, const std::string& Accord,
                       const std::string& IndicateurTest);
// Date "yymmdd" and time "hhmm" from the date-time values; no recipient routing.
std::string SegmentUNB(const std::string& Syntaxe, const std::string& Version, const std::string& Emetteur,
                       const std::string& QualifiantEmetteur, const std::string& RoutageEmetteur,
                       const std::string& Destinataire, const std::string& QualifiantDestinataire, TDateTime Date,
                       TDateTime Heure, const std::string& ReferenceControle, const std::string& Accord,
                       const std::string& IndicateurTest);
std::string SegmentUNG(const std::string& Groupe, const std::string& Emetteur, const std::string& QualifiantEmetteur,
                       const std::string& Destinataire, const std::string& QualifiantDestinataire,
                       const std::string& Date, const std::string& Heure, const std::string& ReferenceGroupe,
                       const std::string& Version, const std::string& Edition, const std::string& CodeAssociation);
std::string SegmentUNG(const std::string& Groupe, const std::string& Emetteur, const std::string& QualifiantEmetteur,
                       const std::string& Destinataire, const std::string& QualifiantDestinataire, TDateTime Date,
                       TDateTime Heure, const std::string& ReferenceGroupe, const std::string& Version,
                       const std::string& Edition, const std::string& CodeAssociation);
// The common access reference is written only after an association code.
std::string SegmentUNH(const std::string& Reference, const std::string& Type, const std::string& Version,
                       const std::string& Edition, const std::string& Agence, const std::string& CodeAssociation,
                       const std::string& ReferenceAccesCommun);
std::string SegmentUNH(const std::string& Reference, const std::string& Type, const std::string& Version,
                       const std::string& Edition, const std::string& Agence, const std::string& CodeAssociation);
// Qualifier "#NULL": no qualifier component; empty: "ZZZ".
std::string SegmentBGM(const std::string& CodeDocument, const std::string& Qualifiant, const std::string& Agence,
                       const std::string& NumeroDocument, const std::string& FonctionMessage);
std::string SegmentBGM(const std::string& CodeDocument, const std::string& Qualifiant, const std::string& Agence,
                       const std::string& NumeroDocument);
std::string SegmentUNT(int32_t NbSegments, const std::string& Reference);
// The reference written "%.5d".
std::string SegmentUNT(int32_t NbSegments, int32_t Reference);
std::string SegmentUNE(int32_t NbMessages, const std::string& ReferenceGroupe);
std::string SegmentUNZ(int32_t NbGroupes, const std::string& ReferenceControle);

// ---- Data segments -------------------------------------------------------------------------------------------
std::string SegmentSEQ(int32_t Numero);
std::string SegmentIND(const std::string& Qualifiant, const std::string& Identification);
// The zone identification: form code on 10, the year on two digits, the period counters, the two codes. A
// year that stays longer than two digits raises EGestion.
std::string SegmentIND(int32_t Millesime, int32_t Compteur1, int32_t Compteur2, const std::string& Qualifiant,
                       const std::string& CodeFormulaire, const std::string& Code2, const std::string& Code3);
std::string SegmentRFF(const std::string& Qualifiant, const std::string& Reference);
std::string SegmentRFF(const std::string& Reference);
std::string SegmentRFFAUN(const std::string& Reference, const std::string& Version, const std::string& Revision);
std::string SegmentRFFAUN(const std::string& Reference, const std::string& Version);
// Amounts with two decimals; without a status, zero is "0" with "62" and a negative amount loses its sign
// for "65". The status "CEN" writes no status components.
std::string SegmentMOA(Currency Montant);
std::string SegmentMOA(const std::string& Devise, const std::string& QualifiantDevise, Currency Montant);
std::string SegmentMOA(const std::string& Qualifiant, const std::string& Devise, const std::string& QualifiantDevise,
                       Currency Montant);
std::string SegmentMOA(const std::string& Qualifiant, const std::string& Devise, const std::string& QualifiantDevise,
                       Currency Montant, const std::string& Statut);
std::string SegmentMOASansCentimes(const std::string& Qualifiant, const std::string& Devise,
                                   const std::string& QualifiantDevise, Currency Montant);
// The text in pieces of 512 characters (six at most).
std::string SegmentFTX(const std::string& Qualifiant, const std::string& CodeReference, const std::string& Texte);
std::string SegmentFTX(const std::string& CodeReference, const std::string& Texte);
// Code-value lists "code=value;code=value;...".
std::string SegmentFTXListe(const std::string& Liste);
// Format names ("SSAAMMJJ", "SSAA", ...) or the code itself.
std::string SegmentDTM(const std::string& Qualifiant, const std::string& Valeur, const std::string& Format);
std::string SegmentDTM(const std::string& Qualifiant, const std::string& Format, TDateTime Date);
std::string SegmentDTMListe(const std::string& Liste);
// The EDIFACT code of a date format name; any other text unchanged.
std::string CodeFormatDateEDI(const std::string& Format);
std::string SegmentQTY(const std::string& Qualifiant, const std::string& Quantite);
std::string SegmentQTY(const std::string& Qualifiant, const std::string& Quantite, const std::string& Unite);
std::string SegmentQTY(const std::string& Qualifiant, Currency Quantite);
std::string SegmentCUX(const std::string& Usage1, const std::string& Devise1, const std::string& Type1,
                       const std::string& Usage2, const std::string& Devise2, const std::string& Type2,
                       const std::string& Taux);
std::string SegmentCUX(const std::string& Usage, const std::string& Devise);
std::string SegmentCUX(const std::string& Usage1, const std::string& Devise1, const std::string& Type1,
                       const std::string& Usage2, const std::string& Devise2, const std::string& Type2);
std::string SegmentCUXListe(const std::string& Liste);
std::string SegmentPCD(const std::string& Qualifiant, const std::string& Pourcentage, bool Negatif);
std::string SegmentPCD(const std::string& Qualifiant, const std::string& Pourcentage);
std::string SegmentPCD(const std::string& Qualifiant, TKELTypeChamp Format, Currency Valeur);
std::string SegmentPCD(TKELTypeChamp Format, Currency Valeur);
std::string SegmentNAD(const std::string& Qualifiant, const std::string& Identifiant, const std::string& ListeCodes,
                       const std::string& Agence, const std::string& NomEtAdresse, const std::string& Nom1,
                       const std::string& Nom2, const std::string& Nom3, const std::string& Nom4,
                       const std::string& FormatNom, const std::string& Rue1, const std::string& Rue2,
                       const std::string& Rue3, const std::string& Ville, const std::string& CodePostal,
                       const std::string& Pays);
std::string SegmentNAD(const std::string& Qualifiant, const std::string& Identifiant, const std::string& ListeCodes,
                       const std::string& Agence, const std::string& NomEtAdresse, const std::string& Nom1,
                       const std::string& Nom2, const std::string& Nom3, const std::string& FormatNom,
                       const std::string& Rue1, const std::string& Rue2, const std::string& Rue3,
                       const std::string& Ville, const std::string& CodePostal, const std::string& Pays);
std::string SegmentNADListe(const std::string& Liste);
std::string SegmentCOM(const std::string& Numero1, const std::string& Canal1, const std::string& Numero2,
                       const std::string& Canal2, const std::string& Numero3, const std::string& Canal3);
std::string SegmentCOM(const std::string& Numero, const std::string& Canal);
std::string SegmentCCI(const std::string& Caracteristique, const std::string& ListeCodes);
std::string SegmentCCI(const std::string& Caracteristique);
std::string SegmentCAV(const std::string& CodeValeur, const std::string& ListeCodes, const std::string& TexteValeur);
std::string SegmentCAV(const std::string& CodeValeur, const std::string& ListeCodes);
std::string SegmentFII(const std::string& Partie, const std::string& Compte, const std::string& Titulaire1,
                       const std::string& Titulaire2, const std::string& Etablissement, const std::string& Guichet);
// No branch part; the institution part only when the institution is given.
std::string SegmentFII(const std::string& Partie, const std::string& Compte, const std::string& Titulaire1,
                       const std::string& Titulaire2, const std::string& Etablissement);
std::string SegmentFIIListe(const std::string& Liste);
std::string SegmentCPT(const std::string& Qualifiant, const std::string& Compte, const std::string& Code,
                       const std::string& Valeur1, const std::string& Valeur2);
std::string SegmentLIN(int32_t Numero);
std::string SegmentEQN(int32_t Numero1, int32_t Numero2);

// ---- Security segments of the AUTACK message -------------------------------------------------------------------
std::string SegmentUSH(const std::string& S1, const std::string& S2, const std::string& S3, const std::string& S4,
                       const std::string& S5, const std::string& S6);
std::string SegmentUSC(const std::string& S1, const std::string& S2);
std::string SegmentUSR(const std::string& S1, const std::string& S2);
std::string SegmentUSB(const std::string& S1, const std::string& S2, const std::string& S3, const std::string& S4);
std::string SegmentUSX(const std::string& S1);
std::string SegmentUSY(const std::string& S1, const std::string& S2, const std::string& S3);
std::string SegmentUST(const std::string& S1);

// ---- Reading -------------------------------------------------------------------------------------------------
// The text up to and including the first "'", removed from Texte; empty (and Texte emptied) without one.
std::string ExtraireSegment(std::string& Texte);
// CR LF after every segment terminator.
void AjouterSautsDeLigne(std::string& Segment);
// Display lines of an interchange (a zone header with its data segment, a characteristic with its value),
// each ended by CR LF.
std::string DecouperSegmentsEDI(const std::string& Texte);

// ---- The interchange file ------------------------------------------------------------------------------------
// An interchange file being written: segments given in UTF-8 are written as Latin-1 bytes, one after the
// other, with no line break (a line break or another control character in a value becomes a blank, a
// character beyond Latin-1 a blank too). Opening or writing failures raise EGestion with the path.
class TFichierEDI {
public:
  explicit TFichierEDI(const std::string& Chemin);
  ~TFichierEDI();
  TFichierEDI(const TFichierEDI&) = delete;
  TFichierEDI& operator=(const TFichierEDI&) = delete;
  void Ecrire(const std::string& Segment);
  // Flushes and closes; raises when the bytes did not all reach the file.
  void Fermer();
  const std::string& Chemin() const { return FChemin; }

private:
  std::string FChemin;
  std::ofstream FFlux;
};

// The Latin-1 bytes of a UTF-8 text, as TFichierEDI writes them.
std::string TexteEDIEnLatin1(const std::string& Texte);

}  // namespace kel
