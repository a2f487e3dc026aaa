/*
 * Reads the EDI acknowledgement and attestation files into a list of report messages, each with
 * its text lines, its sender type and a rejection level. LireFichierCR takes a lock beside the
 * file and hands the stream to TLecteurCR, which cuts each line into segments and checks the UNA
 * and UNB envelope before it interprets a message. UNH opens the current message, the following
 * segments fill it, and UNT moves it to the list. The letter taken from UNB or UNG chooses the
 * reader, and the sender found in NAD chooses how the SEQ groups are read. The LireSegment
 * functions only split text into fields, by position. LireMotifCR finds a report by file name in
 * the firm's folder and returns its lines as one text.
 */
#include "edi/LectureCR.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/SegmentsEDI.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

// The end of a segment once the line is cut: a character that the interchange never carries unreleased.
const std::string FinSegment = "£";

// The text is passed by reference and loses what is extracted, so the order of successive calls
// decides which field gets which element. Adding or removing one call shifts every later field of
// the segment.
std::string Elt(std::string& Texte, const std::string& Separateur) {
  return KELChaine::ExtraireEltSyntaxical(Texte, Separateur);
}

// Searching backwards from position 0 can only match at the start, so the rest of the text is not
// scanned.
bool CommenceCR(const std::string& Texte, const std::string& Debut) { return Texte.rfind(Debut, 0) == 0; }

// Gives an empty text when the start lies beyond the end, where substr could throw. A text that is
// too short gives a shorter slice, so fixed positions can be read without testing the length
// first.
std::string Sous(const std::string& Texte, size_t Debut, size_t Longueur) {
  return Debut < Texte.size() ? Texte.substr(Debut, Longueur) : std::string();
}

std::string Guillemets(const std::string& Texte) { return "\"" + Texte + "\""; }

const char* const EmetteursDGI[] = {"DGI_EDI_TDFC", "DGI_EDI_TVA", "DGI_EDI_PAYE", "DGI_EDI_REQ", "DGI_EDI_PART"};
const char* const EmetteursOGA[] = {"OGA_EDI_TDFC", "OGA_EDI_TVA", "OGA_EDI_PAYE"};

// The whole name must match here, whereas the two functions below accept a name that merely begins
// with a listed one. "DGI_EDI_TVA_X" is therefore refused by this test and accepted by
// CommenceParEmetteurDGI.
bool EstEmetteurDGI(const std::string& Nom) {
  return std::any_of(std::begin(EmetteursDGI), std::end(EmetteursDGI), [&](const char* n) { return Nom == n; });
}
bool CommenceParEmetteurDGI(const std::string& Nom) {
  return std::any_of(std::begin(EmetteursDGI), std::end(EmetteursDGI), [&](const char* n) { return CommenceCR(Nom, n); });
}
bool CommenceParEmetteurOGA(const std::string& Nom) {
  return std::any_of(std::begin(EmetteursOGA), std::end(EmetteursOGA), [&](const char* n) { return CommenceCR(Nom, n); });
}

bool CommenceParUn(const std::string& Texte, std::initializer_list<const char*> Debuts) {
  return std::any_of(Debuts.begin(), Debuts.end(), [&](const char* d) { return CommenceCR(Texte, d); });
}

// Labels of the zones of the F-IDENTIF form, keyed by the two characters at position 20 of the
// object. A zone missing from the table is still reported by its code, without a label.
const std::map<std::string, std::string>& LibellesIdentif() {
  static const std::map<std::string, std::string> libelles = {
      {"AA", "Désignation du déclarant"},
      {"AB", "Code activité NAF du déclarant"},
      {"BA", "Catégorie fiscale du déclarant"},
      {"BB", "Régime fiscal du déclarant"},
      {"BC", "Code IS/IR du déclarant"},
      {"BD", "Cession/cessation d'activité ou décès de l'exploitant"},
      {"BF", "Dépôt provisoire des comptes"},
      {"CA", "Date de début de l'exercice N"},
      {"CB", "Date de clôture de l'exercice N"},
      {"CC", "Durée de l'exercice N"},
      {"CF", "Date d'arrêté provisoire des comptes"},
      {"CD", "Date de clôture de l'exercice N-1"},
      {"CE", "Durée de l'exercice N-1"},
      {"DA", "Code monnaie de la déclaration"},
      {"DB", "Mention expresse"},
  };
  return libelles;
}

// "20250306" read as a date; the time of "202503061430" too when AvecHeure.
TDateTime DateEDI(const std::string& Valeur, bool AvecHeure) {
  // Positions 0, 4 and 6 hold year, month and day; positions 8 and 10 hold hour and minute. The
  // caller asks for the time only with format 203, since a plain date has no digits there to
  // convert.
  TDateTime d = EncodeDate(StrToInt(Sous(Valeur, 0, 4)), StrToInt(Sous(Valeur, 4, 2)), StrToInt(Sous(Valeur, 6, 2)));
  if (AvecHeure) d += EncodeTime(StrToInt(Sous(Valeur, 8, 2)), StrToInt(Sous(Valeur, 10, 2)), 0, 0);
  return d;
}

// "20250306" as "06/03/2025", without conversion.
std::string DateJJMMAAAA(const std::string& Valeur) {
  return Sous(Valeur, 6, 2) + "/" + Sous(Valeur, 4, 2) + "/" + Sous(Valeur, 0, 4);
}

// "0012" gives "12". A text made of zeros gives an empty text, which is why the callers test for
// "0000" before they write a rank.
std::string SansZerosDeTete(const std::string& Texte) {
  const size_t p = Texte.find_first_not_of('0');
  return p == std::string::npos ? std::string() : Texte.substr(p);
}

// The rest of one cut line: the segment being read, then the following ones on demand.
class TCurseurLigne {
public:
  // The line is held by reference: a segment taken through the cursor also leaves the loop of
  // LireLigne, so it is not read a second time as a segment of its own. The cursor cannot reach
  // beyond this line.
  explicit TCurseurLigne(std::string& Ligne) : FLigne(Ligne) {}
  // The text not yet read: what remains of the current segment, else the next segment of the line.
  std::string& Suite() {
    if (Courant.empty() && !FLigne.empty()) Courant = Elt(FLigne, FinSegment);
    return Courant;
  }
  // The text of a code couple: what remains of the current segment, else the next segment unless it opens or
  // closes a group or a message (a report that leaves a couple out must not lose its end of message).
  std::string PrendreCouple() {
    if (Courant.empty() && !FLigne.empty()) {
      const std::string balise = FLigne.substr(0, 4);
      for (const char* b : {"SEQ+", "UNH+", "UNT+", "UNG+", "UNE+", "UNZ+"})
        if (balise == b) return std::string();
    }
    return Prendre();
  }
  // The whole rest of the text taken.
  std::string Prendre() {
    std::string r = Suite();
    Courant.clear();
    return r;
  }
  // Set by the SEQ readers to what follows the SEQ group within its segment, so that the next read
  // starts there before it moves on to the next segment. Whatever is still here when the cursor
  // goes away is dropped.
  std::string Courant;

private:
  std::string& FLigne;
};

class TLecteurCR {
public:
  // Everything is kept by reference, so the path, the message, the list and the record must
  // outlive the reader.
  TLecteurCR(const std::string& Chemin, std::string& Message, TListeCRTDFC& Liste, TRenseignementCR& R)
      : FChemin(Chemin), FMessage(Message), FListe(Liste), FR(R) {}

  void Lire(std::istream& Flux);

private:
  const std::string& FChemin;
  std::string& FMessage;
  TListeCRTDFC& FListe;
  TRenseignementCR& FR;

  // Counts over the whole file and not per line, because the ranks 1, 2 and 3 identify the
  // envelope. Segments taken through the cursor by the SEQ readers are not counted, which has no
  // effect once the envelope is passed.
  int32_t FNbSegments = 0;
  // Set once UNB is accepted and cleared by an unknown group code. While it is false no message
  // segment is interpreted.
  bool FEnveloppeValide = false;
  // Ends both the loop over the segments and the loop over the lines.
  bool FArret = false;
  // The kind of report: first taken from the application reference of UNB, then replaced by the
  // code of each UNG that is recognised. 'A' selects the attestation reader; the letter is also
  // copied to each message and used as RT_TYPE_EDI in the label queries.
  char FLettre = 'F';
  TDateTime FDateUNB = 0, FHeureUNB = 0;
  // FDernierNAD keeps "NAD" and the qualifier of the last NAD read, because the meaning of an RFF
  // with ACD depends on the party it follows.
  std::string FLigneFichier, FGroupeUNG, FDernierNAD;
  // The message between its UNH and its UNT. It is null outside a message, and segments met then
  // are ignored.
  std::unique_ptr<TCRTDFC> FCourant;
  // Latest year found for each kind letter. An empty result is kept too, so a failed lookup is not
  // repeated within the file.
  std::map<std::string, std::string> FMillesimes;

  void LireLigne(std::string Ligne);
  // False when the rest of the line is to be skipped.
  bool LireUNB(std::string Segment);
  bool LireUNG(std::string Segment);
  void LireSegmentMessage(const std::string& Balise, std::string Segment, TCurseurLigne& Curseur);
  void LireSegmentAttestation(const std::string& Balise, std::string Segment, TCurseurLigne& Curseur);
  // Needs a current message. Blank lines are pushed straight into the list, as they have nothing
  // to unescape.
  void Ajouter(const std::string& Ligne) { FCourant->ListeErreurs.push_back(DesechapperTexteEDI(Ligne)); }
  void LireSEQPartenaire(std::string Segment, TCurseurLigne& Curseur);
  void LireSEQDGI(std::string Segment, TCurseurLigne& Curseur);
  void AjouterFTX(TCurseurLigne& Curseur);
  bool ChercherLibelle(const TCoupleSegments& Couple, const std::string& Objet, std::string& Libelle);
  std::string MillesimeDGI(const std::string& Objet);
  void DebuterMessage();
};

// The level starts at "A" and is only made worse by the SEQ readers: "P" for a partial problem,
// "T" for a total rejection. The reception date and time are those of the interchange, the same
// for all its messages.
void TLecteurCR::DebuterMessage() {
  FCourant = std::make_unique<TCRTDFC>();
  FCourant->DateReceptCR = FDateUNB;
  FCourant->HeureReceptCR = FHeureUNB;
  FCourant->TypeCRTDFC = FLettre;
  FCourant->NiveauRejet = "A";
}

void TLecteurCR::Lire(std::istream& Flux) {
  std::string physique;
  while (!FArret && std::getline(Flux, physique)) {
    // The stream is binary, so the carriage return of a Windows line end is still there and has to
    // be removed.
    if (!physique.empty() && physique.back() == '\r') physique.pop_back();
    LireLigne(pagescode::DepuisANSI(physique));
  }
}

void TLecteurCR::LireLigne(std::string Ligne) {
  // The closing quote goes away with the line break. A quote that remains inside a piece still
  // separates segments, which lets the SEQ readers take several of them from one piece.
  Ligne = StringReplace(DecouperSegmentsEDI(Ligne), "'\r\n", FinSegment, rfReplaceAll);
  while (!FArret && !Ligne.empty()) {
    TCurseurLigne curseur(Ligne);
    std::string segment = curseur.Prendre();
    ++FNbSegments;
    // Once an AUTACK group is open, the segments that follow are counted and passed over, before
    // any tag is looked at.
    if (!FGroupeUNG.empty() && FGroupeUNG == "AUTACK") continue;
    // The first segment is "UNA:+.? ", which declares the separators: its tag is followed by ":"
    // and not by "+".
    const std::string balise = Elt(segment, FNbSegments == 1 ? ":" : "+");
    if (FNbSegments == 1) {
      // This leaves the current line only. Lire goes on with the next one, and the count of
      // segments continues from there.
      if (balise != "UNA") return;
      continue;
    }
    if (FNbSegments == 2) {
      if (balise != "UNB") return;
      const std::string syntaxe = Elt(segment, "+");
      // Only version 3 of the character sets UNOC and UNOL is read. With any other,
      // FEnveloppeValide stays false and no message comes out of the file.
      if (syntaxe != "UNOC:3" && syntaxe != "UNOL:3") return;
      if (!LireUNB(segment)) return;
      continue;
    }
    if (balise == "UNG") {
      if (!LireUNG(segment)) return;
      continue;
    }
    // A segment of rank 3 is used only if it is a UNG, which was handled just above. Without a
    // valid envelope the messages are passed over.
    if (FNbSegments <= 3 || !FEnveloppeValide) continue;
    if (FLettre == 'A') LireSegmentAttestation(balise, segment, curseur);
    else LireSegmentMessage(balise, segment, curseur);
  }
}

bool TLecteurCR::LireUNB(std::string Segment) {
  const TSegmentUNB unb = LireSegmentUNB(Segment);
  const std::string& ref = unb.ReferenceApplication;
  if (CommenceCR(ref, "DGI-PED-RCS")) {
    // An interchange of the register's certificates: nothing in it concerns a filing.
    FR.TypeRCS = true;
    FArret = true;
    return false;
  }
  // Filters the application reference first; the chain below then gives the letter. An accepted
  // reference that matches no branch, such as one beginning with "FR" or "PED-TDT-0", ends as 'F'.
  const bool accepte =
      CommenceParUn(ref, {"PED-TDT-CR-", "PED-ENT-CR-", "DGI-PED-CR-", "FR", "TR", "PED-TDT-0", "DGI-PED-0",
                          "PED-CAB-IN-TD", "PED-OGA-CR-TD", "PED-OGA-CR-DP", "PED-TDT-REP", "PED-ENT-REP",
                          "DGI-PED-REP"});
  if (!accepte) return false;
  // The longer prefixes decide here: "PED-TDT-CR-TV01" passes the filter through "PED-TDT-CR-" and
  // becomes 'T', while "PED-TDT-CR-DP01" becomes 'P' further down.
  if (CommenceParUn(ref, {"PED-TDT-CR-TV", "PED-ENT-CR-TV", "DGI-PED-CR-TV", "TR", "PED-OGA-CR-TD"})) {
    FLettre = 'T';
    FR.TypeFichierEDICr = tgeEDITVA;
  } else if (CommenceCR(ref, "PED-CAB-IN-TD0")) {
    FLettre = 'A';
    FR.TypeFichierEDICr = tgeEDITDFC;
  } else if (CommenceParUn(ref, {"PED-TDT-CR-DP", "PED-ENT-CR-DP", "PED-OGA-CR-DP"})) {
    FLettre = 'P';
    FR.TypeFichierEDICr = tgeEDIPAYE;
  } else if (CommenceParUn(ref, {"PED-TDT-CR-RQ", "PED-ENT-CR-RQ"})) {
    FLettre = 'R';
    FR.TypeFichierEDICr = tgeEDIREQUETE;
  } else if (CommenceParUn(ref, {"PED-TDT-REP", "PED-ENT-REP", "DGI-PED-CR-RQ", "DGI-PED-REP"})) {
    // An answer sets TypeEDI_REPONSE and leaves TypeFichierEDICr as it was, unlike the other
    // branches.
    FLettre = 'R';
    FR.TypeEDI_REPONSE = true;
  } else if (CommenceCR(ref, "PED-TDT-CR-PA")) {
    FLettre = 'I';
    FR.TypeFichierEDICr = tgeEDIPART;
  } else {
    FLettre = 'F';
    FR.TypeFichierEDICr = tgeEDITDFC;
  }
  // On success the error text prepared by LireFichierCR gives way to the recipient's identifier,
  // so the caller receives either a sentence or an identifier in the same variable.
  FMessage = unb.Destinataire;
  // UNB carries the year on two digits, taken as 20xx: "250306" gives 6 March 2025.
  FDateUNB = EncodeDate(2000 + StrToInt(Sous(unb.Date, 0, 2)), StrToInt(Sous(unb.Date, 2, 2)), StrToInt(Sous(unb.Date, 4, 2)));
  FHeureUNB = EncodeTime(StrToInt(Sous(unb.Heure, 0, 2)), StrToInt(Sous(unb.Heure, 2, 2)), 0, 0);
  const std::string mode = unb.IndicateurTest == "1" ? "en échange test " : "en échange réel ";
  const std::string par = EstEmetteurDGI(unb.Emetteur) ? std::string(" par la DGI le ")
                                                       : " par le partenaire EDI n° SIRET : " + Guillemets(unb.Emetteur) + " le ";
  // Kept aside because no message exists yet; each UNH copies this sentence to the head of its own
  // lines.
  FLigneFichier = "Le fichier " + Guillemets(fs::path(FChemin).filename().string()) + " a été envoyé " + mode + par +
                  DateToStr(FDateUNB) + " à " + Sous(unb.Heure, 0, 2) + "h" + Sous(unb.Heure, 2, 2) +
                  " sous le numéro d'interchange " + Guillemets(unb.ReferenceControle) + " au récepteur n° SIRET : " +
                  Guillemets(unb.Destinataire) + ".";
  FEnveloppeValide = true;
  return true;
}

bool TLecteurCR::LireUNG(std::string Segment) {
  const TSegmentUNG ung = LireSegmentUNG(Segment);
  FGroupeUNG = ung.Groupe;
  if (FGroupeUNG == "AUTACK") return true;
  // The first two characters of the association code replace the letter deduced from UNB, for this
  // group and until the next one. FR.TypeFichierEDICr is not touched here and keeps the value set
  // by LireUNB.
  const std::string code = Sous(ung.CodeAssociation, 0, 2);
  if (code == "FR") FLettre = 'F';
  else if (code == "FD") {
    FLettre = 'A';
    FMessage = "Le fichier comporte une attestation d'adhésion en provenance d'un OG.";
  } else if (code == "PR") FLettre = 'P';
  else if (code == "RR" || code == "RQ") FLettre = 'R';
  else if (code == "CA") FLettre = 'I';
  else if (code == "TR") FLettre = 'T';
  else {
    FMessage = "Erreur : Le fichier n'est pas un compte rendu de traitement !";
    // Whatever follows belongs to no report: none is read from the file.
    FEnveloppeValide = false;
    FArret = true;
    return false;
  }
  return true;
}

void TLecteurCR::LireSegmentMessage(const std::string& Balise, std::string Segment, TCurseurLigne& Curseur) {
  if (Balise == "UNH") {
    DebuterMessage();
    FCourant->ListeErreurs.push_back(std::string());
    Ajouter(FLigneFichier);
    return;
  }
  // A segment before the first UNH, or between a UNT and the next UNH, belongs to no message.
  if (!FCourant) return;
  TCRTDFC& m = *FCourant;
  if (Balise == "DTM") {
    const TSegmentDTM dtm = LireSegmentDTM(Segment);
    // The date with qualifier 265 is not reported. For the others the format 110 is tested before
    // the qualifier, so such a value is written as it stands and not converted.
    if (dtm.Qualifiant != "265") {
      if (dtm.Format == "110") {
        Ajouter("Déclaration DLD le " + dtm.Valeur);
        m.ListeErreurs.push_back(std::string());
      } else if (dtm.Qualifiant == "242") {
        m.DateGener = DateEDI(dtm.Valeur, dtm.Format == "203");
        Ajouter("Déclaration générée le " + DateToStr(m.DateGener));
      } else if (dtm.Qualifiant == "310") {
        m.DateReceptDepot = DateEDI(dtm.Valeur, dtm.Format == "203");
        Ajouter("Déclaration reçue le " + DateToStr(m.DateReceptDepot) + " à " + Sous(dtm.Valeur, 8, 2) + "h" +
                Sous(dtm.Valeur, 10, 2));
        m.ListeErreurs.push_back(std::string());
      }
    }
  } else if (Balise == "RFF") {
    const TSegmentRFF rff = LireSegmentRFF(Segment);
    if (rff.Qualifiant == "ACW") {
      m.NumerOrig = rff.Reference;
    } else if (rff.Qualifiant == "ACD") {
      // The same ACD reference is the R.O.F. after the declarant (NADDT) and an internal number
      // elsewhere. After the report's addressee (NADMR) it is also the dossier code, kept in the
      // message and in the record of the file, where the last one read remains.
      Ajouter((FDernierNAD == "NADDT" ? "R.O.F. : " : "Numéro interne : ") + rff.Reference);
      if (FDernierNAD == "NADMR") m.CodeDossier = FR.CabDossCR = rff.Reference;
    } else if (rff.Qualifiant == "CU") {
      Ajouter("Enregistré chez l'expéditeur sous le numéro interne " + Guillemets(rff.Reference));
    }
  } else if (Balise == "NAD") {
    TSegmentNAD nad = LireSegmentNAD(Segment);
    FDernierNAD = "NAD" + nad.Qualifiant;
    // The parts of a name or an address are separated by ":", shown here as spaces.
    for (std::string* v : {&nad.Nom, &nad.Rue, &nad.Ville, &nad.CodePostal, &nad.Pays}) *v = StringReplace(*v, ":", " ", rfReplaceAll);
    std::string ident = nad.Identification;
    ident = Elt(ident, ":");
    const std::string adresse = nad.Rue + " " + nad.CodePostal + " " + nad.Ville + " " + nad.Pays;
    const std::string ligneAdresse = "     demeurant à l'adresse " + Guillemets(adresse);
    if (nad.Qualifiant == "DT") {
      Ajouter("Déclaration concernant l'entreprise " + Guillemets(nad.Nom) + " N° SIREN : " + ident);
      Ajouter(ligneAdresse);
    } else if (nad.Qualifiant == "MS") {
      if (!EstEmetteurDGI(nad.Nom)) {
        // The sender only fills an empty type, while the initial issuer (FR, below) overwrites it.
        // The issuer therefore prevails whichever of the two comes first.
        if (m.TypeEmetteur.empty()) m.TypeEmetteur = "PED";
        Ajouter("Déclaration expédiée par " + Guillemets(nad.Nom) + " N° SIRET : " + Guillemets(ident));
        Ajouter(ligneAdresse);
      } else {
        m.IdentEmet = "DGI";
        if (m.TypeEmetteur.empty()) m.TypeEmetteur = "DGI";
        Ajouter("L'expéditeur est la DGI");
      }
    } else if (nad.Qualifiant == "MR") {
      Ajouter("Compte-rendu destinée à " + Guillemets(nad.Nom) + " N° SIRET : " + Guillemets(ident));
      Ajouter("     demeurant à l'adresse " + adresse);
    } else if (nad.Qualifiant == "PO") {
      Ajouter("Le donneur d'ordre est " + Guillemets(nad.Nom) + " N° SIRET : " + Guillemets(ident));
      Ajouter(ligneAdresse);
    } else if (nad.Qualifiant == "FR") {
      // Compared by prefix, whereas the sender above needs the whole name.
      if (CommenceParEmetteurDGI(nad.Nom)) {
        m.IdentEmet = m.TypeEmetteur = "DGI";
        Ajouter("L'émetteur initial est la DGI");
        FR.TypeARS = true;
      } else if (CommenceParEmetteurOGA(nad.Nom)) {
        m.IdentEmet = m.TypeEmetteur = "OGA";
        Ajouter("L'émetteur initial est l'OGA");
        FR.TypeARS = true;
      } else {
        // The name "EXEMPLE" with the identifier "123" gives "EXE/123".
        m.IdentEmet = Sous(nad.Nom, 0, 3) + "/" + ident;
        m.TypeEmetteur = "PED";
        Ajouter("L'émetteur initial est " + Guillemets(nad.Nom) + " N° SIRET : " + Guillemets(ident));
        Ajouter(ligneAdresse);
      }
    }
  } else if (Balise == "UNT") {
    // The move leaves FCourant null, which closes the message. A message without UNT never reaches
    // the list: the next UNH replaces it.
    FListe.push_back(std::move(FCourant));
    return;
  }
  // Groups are read only once a NAD has told who speaks, as the statuses differ: AFL, RDE and RFL
  // for the DGI; ACC, REJ and ANO for the others, "OGA" included.
  if (Balise == "SEQ" && !m.TypeEmetteur.empty()) {
    if (m.TypeEmetteur == "DGI") LireSEQDGI(Segment, Curseur);
    else LireSEQPartenaire(Segment, Curseur);
  }
}

// Looks at the next text without taking it: when it is not an FTX it stays for the code couple.
// When it is one, only the part up to the quote is consumed. The first line is written even if
// blank, the four others only when they hold text.
void TLecteurCR::AjouterFTX(TCurseurLigne& Curseur) {
  std::string& suite = Curseur.Suite();
  if (!CommenceCR(suite, "FTX")) return;
  std::string segment = Elt(suite, "'");
  const TSegmentFTX ftx = LireSegmentFTX(segment);
  Ajouter(" - " + ftx.Lignes[0]);
  for (int i = 1; i < 5; ++i)
    if (!Trim(ftx.Lignes[i]).empty()) Ajouter("   " + ftx.Lignes[i]);
}

// Needs a current message for its letter. False, with Libelle unchanged, when the base is not
// connected or has no row for the code, the list and the letter; the callers then leave out the
// code as well as the label.
bool TLecteurCR::ChercherLibelle(const TCoupleSegments& Couple, const std::string& Objet, std::string& Libelle) {
  TKELDataBase* base = TKELDataBase::ChercherDataBase("DB_C_PLAQVR");
  if (base == nullptr || !base->Connected()) return false;
  const KELValSQL& sql = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_PLAQVR", "SELECT RT_LIBELLE FROM REJET_TDFC WHERE RT_CODE = " + sql.Texte(Couple.Code) +
                         " AND RT_TABLE = " + sql.Texte(Couple.ListeCodes) + " AND RT_TYPE_EDI = " +
                         sql.Texte(std::string(1, FCourant->TypeCRTDFC)));
  if (q->Eof()) return false;
  Libelle = q->FieldByName("RT_LIBELLE").AsString();
  // The stored label has placeholders: ten "F" for the form (positions 0 to 9 of the object) and
  // "CC" for the zone (positions 20 and 21).
  Libelle = StringReplace(Libelle, "FFFFFFFFFF", Trim(Sous(Objet, 0, 10)), rfReplaceAll);
  Libelle = StringReplace(Libelle, "CC", Trim(Sous(Objet, 20, 2)), rfReplaceAll);
  return true;
}

// The two-digit year at position 10 of the object. When it is "00" or absent, the highest year
// stored for the letter is used: "2025" gives "25". With no base or no row the result is empty.
std::string TLecteurCR::MillesimeDGI(const std::string& Objet) {
  if (Objet.size() > 10 && Sous(Objet, 10, 2) != "00") return Sous(Objet, 10, 2);
  const std::string lettre(1, FCourant->TypeCRTDFC);
  auto trouve = FMillesimes.find(lettre);
  if (trouve != FMillesimes.end()) return trouve->second;
  std::string annee;
  TKELDataBase* base = TKELDataBase::ChercherDataBase("DB_C_PLAQVR");
  if (base != nullptr && base->Connected()) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_PLAQVR", "SELECT MAX(RT_MILLESIME) AS MAXI FROM REJET_TDFC WHERE RT_TYPE_EDI = " +
                           KELValSQLJet::Instance().Texte(lettre));
    if (!q->Eof() && !q->FieldByName("MAXI").IsNull()) annee = Sous(q->FieldByName("MAXI").AsString(), 2, 2);
  }
  FMillesimes[lettre] = annee;
  return annee;
}

void TLecteurCR::LireSEQPartenaire(std::string Segment, TCurseurLigne& Curseur) {
  TCRTDFC& m = *FCourant;
  const TGroupeSEQ g = LireGroupeSEQ(Segment);
  // Must follow LireGroupeSEQ, which has advanced Segment past the group: what remains is the
  // start of the FTX or of the code couple.
  Curseur.Courant = Segment;
  if (g.Numero == "1") m.ListeErreurs.push_back(std::string());
  if (g.Statut == "ACC") {
    Ajouter("La déclaration " + Guillemets(g.Objet) + " est acceptée");
    // An accepted declaration can still carry a code. It is shown when a label exists and its
    // scope is not PER, and the level is left unchanged.
    const TCoupleSegments c = LireCoupleSegments(Curseur.PrendreCouple());
    std::string libelle;
    if (c.Portee != "PER" && ChercherLibelle(c, g.Objet, libelle)) {
      Ajouter("   Code erreur " + Guillemets(c.Code) + " de la liste " + Guillemets(c.ListeCodes));
      Ajouter("   " + libelle);
    }
    return;
  }
  if (g.Statut != "REJ" && g.Statut != "ANO") return;
  std::string mot;
  if (g.Statut == "REJ") {
    m.NiveauRejet = "T";
    mot = "erreur";
  } else {
    // A rejection already seen is not softened: REJ then ANO stays "T", and ANO then REJ goes from
    // "P" to "T".
    if (m.NiveauRejet != "T") m.NiveauRejet = "P";
    mot = "anomalie";
  }
  if (g.Objet == "EEG") Ajouter("La déclaration comporte une " + mot + " élémentaire globale :");
  AjouterFTX(Curseur);
  const TCoupleSegments c = LireCoupleSegments(Curseur.PrendreCouple());
  std::string libelle;
  if (ChercherLibelle(c, g.Objet, libelle)) {
    Ajouter("   Code " + mot + " " + Guillemets(c.Code) + " de la liste " + Guillemets(c.ListeCodes));
    Ajouter("   " + libelle);
  }
  if (c.Portee == "GEN") Ajouter("   Message illisible - " + mot + " syntaxique");
  else if (c.Portee == "SER") Ajouter("   " + mot + " dans les segments de services");
  else if (c.Portee == "ENT") Ajouter("   " + mot + " dans l'entête du message");
  else if (c.Portee == "DET") Ajouter("   " + mot + " dans le détail du message");
  m.ListeErreurs.push_back(std::string());
}

void TLecteurCR::LireSEQDGI(std::string Segment, TCurseurLigne& Curseur) {
  TCRTDFC& m = *FCourant;
  const TGroupeSEQ g = LireGroupeSEQ(Segment);
  Curseur.Courant = Segment;
  if (g.Numero == "1") m.ListeErreurs.push_back(std::string());
  const std::string& o = g.Objet;
  const std::string formulaire = Trim(Sous(o, 0, 10));
  if (g.Statut == "AFL") {
    // The couples before and after the sentence are taken off the line without being reported.
    LireCoupleSegments(Curseur.PrendreCouple());
    if (o == "DEC") Ajouter("La déclaration est acceptée");
    else if (o == "MSG") Ajouter("Le message est accepté");
    else if (CommenceCR(o, "TP")) Ajouter(" - le téléréglement n°" + Sous(o, 2, 1) + " a été accepté");
    LireCoupleSegments(Curseur.PrendreCouple());
  } else if (g.Statut == "RDE") {
    // The first error moves the level to "P" and writes the heading; the next ones find the level
    // changed and do not repeat it. A level already at "T" is kept.
    if (m.NiveauRejet == "A") {
      Ajouter("Certaines erreurs sont décelées :");
      m.NiveauRejet = "P";
    }
    std::string lieu;
    if (o == "EEG") {
      lieu = " - sur un formulaire non-déterminé";
    } else {
      lieu = " - sur le formulaire " + formulaire;
      // An object of ten characters or fewer names only the form, so no position is written.
      if (o.size() > 10) {
        const std::string tableau = Sous(o, 12, 4), ligne = Sous(o, 16, 4), zone = Sous(o, 20, 2);
        lieu += " du millésime 20" + MillesimeDGI(o) + " dans la donnée " + zone;
        if (formulaire == "F-IDENTIF") {
          auto l = LibellesIdentif().find(zone);
          if (l != LibellesIdentif().end()) lieu += " (" + l->second + ") ";
        }
        if (ligne != "0000") lieu += " à la " + SansZerosDeTete(ligne) + "éme ligne";
        if (tableau != "0000") lieu += " du " + SansZerosDeTete(tableau) + "éme tableau";
      }
    }
    lieu += " :";
    // The free text is written before the location, although the location was prepared first.
    AjouterFTX(Curseur);
    Ajouter(lieu);
    const TCoupleSegments c = LireCoupleSegments(Curseur.PrendreCouple());
    std::string libelle;
    if (ChercherLibelle(c, o, libelle)) {
      Ajouter("   Code erreur " + Guillemets(c.Code) + " de la liste " + Guillemets(c.ListeCodes));
      Ajouter("   " + libelle);
      m.ListeErreurs.push_back(std::string());
    }
  } else if (g.Statut == "RFL") {
    // A first group with status RFL is enough for a total rejection, even if its object is none of
    // those tested below. Later groups need a known object or scope to reach "T".
    if (m.NiveauRejet == "A" && g.Numero == "1") m.NiveauRejet = "T";
    if (o == "DEC") {
      Ajouter("La déclaration est rejetée");
      m.NiveauRejet = "T";
    } else if (o == "MSG") {
      Ajouter("Le message est rejeté");
      m.NiveauRejet = "T";
    } else if (CommenceCR(o, "TP")) {
      Ajouter(" - le téléréglement n°" + Sous(o, 2, 1) + " a été rejété");
      m.NiveauRejet = "T";
    }
    const TCoupleSegments c = LireCoupleSegments(Curseur.PrendreCouple());
    if (c.Portee == "FRM") {
      Ajouter(" - le formulaire " + Guillemets(formulaire) + " est rejeté");
      m.NiveauRejet = "T";
    } else if (c.Portee == "RT") {
      Ajouter(" - rejet technique");
      m.NiveauRejet = "T";
    }
  }
}

// Fills ListeErreurs with "NAME=value" entries instead of sentences, one for each field of the
// attestation. The names serve as keys for whoever reads the list, so renaming one changes the
// result.
void TLecteurCR::LireSegmentAttestation(const std::string& Balise, std::string Segment, TCurseurLigne& Curseur) {
  if (Balise == "UNH") {
    DebuterMessage();
    return;
  }
  if (!FCourant) return;
  TCRTDFC& m = *FCourant;
  auto ajouter = [&](const std::string& Nom, const std::string& Valeur) {
    m.ListeErreurs.push_back(Nom + "=" + Trim(DesechapperTexteEDI(Valeur)));
  };
  if (Balise == "DTM") {
    const TSegmentDTM dtm = LireSegmentDTM(Segment);
    if (dtm.Qualifiant == "242") {
      m.DateGener = DateEDI(dtm.Valeur, dtm.Format == "203");
      ajouter("ATTDATEGEN", DateToStr(m.DateGener));
    } else if (dtm.Qualifiant == "310") {
      m.DateReceptDepot = DateEDI(dtm.Valeur, dtm.Format == "203");
      ajouter("ATTDATERECEP", DateToStr(m.DateReceptDepot) + " à " + Sous(dtm.Valeur, 8, 2) + "h" + Sous(dtm.Valeur, 10, 2));
    }
  } else if (Balise == "RFF") {
    const TSegmentRFF rff = LireSegmentRFF(Segment);
    // The origin number is under AWR here, whereas the ordinary reports carry it under ACW.
    if (rff.Qualifiant == "AWR") {
      m.NumerOrig = rff.Reference;
    } else if (rff.Qualifiant == "ACD") {
      ajouter("ATTCODEDOS", rff.Reference);
      if (FDernierNAD == "NADMR") m.CodeDossier = FR.CabDossCR = rff.Reference;
    } else if (rff.Qualifiant == "CU") {
      ajouter("ATTNUMINTEXP", rff.Reference);
    }
  } else if (Balise == "NAD") {
    const TSegmentNAD nad = LireSegmentNAD(Segment);
    FDernierNAD = "NAD" + nad.Qualifiant;
    if (nad.Qualifiant == "DT" || nad.Qualifiant == "MS" || nad.Qualifiant == "MR" || nad.Qualifiant == "PO" ||
        nad.Qualifiant == "FR")
      m.TypeEmetteur = "OGA";
  } else if (Balise == "UNT") {
    FListe.push_back(std::move(FCourant));
    return;
  } else if (Balise == "SEQ" && !m.TypeEmetteur.empty()) {
    TGroupeSEQCCI g = LireGroupeSEQCCI(Segment);
    Curseur.Courant = Segment;
    // The data may be in the same piece as the SEQ or in the next one of the line.
    if (g.Donnees.empty()) g.Donnees = Curseur.Prendre();
    std::string donnees = g.Donnees;
    // From here donnees has lost its tag, as the NAD, DTM and RFF readers expect, while g.Donnees
    // keeps it for the code couple.
    const std::string baliseDonnees = Elt(donnees, "+");
    auto adresse = [&](const std::string& Prefixe, bool AvecSiret) {
      const TSegmentNAD nad = LireSegmentNAD(donnees);
      if (AvecSiret) {
        std::string id = nad.Identification;
        ajouter("ATTDOSSIRET", Elt(id, ":"));
      }
      ajouter(Prefixe + "RS", nad.Nom);
      std::string rue = nad.Rue;
      // The street gives up to three parts and the rest goes to ADR4: "a:b:c:d" gives ADR1=a,
      // ADR2=b, ADR3=c, ADR4=d. An absent part still gets an entry, with an empty value.
      for (int i = 1; i <= 3; ++i) ajouter(Prefixe + "ADR" + std::to_string(i), Elt(rue, ":"));
      ajouter(Prefixe + "ADR4", rue);
      ajouter(Prefixe + "VILLE", nad.Ville);
      ajouter(Prefixe + "CP", nad.CodePostal);
      ajouter(Prefixe + "PAYS", nad.Pays);
    };
    auto date = [&](const std::string& Nom) { ajouter(Nom, DateJJMMAAAA(LireSegmentDTM(donnees).Valeur)); };
    auto reference = [&](const std::string& Nom) { ajouter(Nom, LireSegmentRFF(donnees).Reference); };
    auto textes = [&](const std::string& Debut, const std::string& Fin) {
      // LireSegmentFTX begins by dropping the tag, so it is put back first; without it the first
      // real element would be lost.
      std::string texte = baliseDonnees + "+" + donnees;
      const TSegmentFTX ftx = LireSegmentFTX(texte);
      for (int i = 0; i < 5; ++i) ajouter(Debut + std::to_string(i + 1) + Fin, ftx.Lignes[i]);
    };
    auto code = [&](const std::string& Nom) { ajouter(Nom, LireCoupleSegments(g.Donnees).Code); };
    // Form, zone and tag together choose the entry: "ATTESTATAA|BJ|DTM" gives ATTDOSDATEADH. A
    // combination not listed is ignored.
    const std::string cle = g.Formulaire + "|" + g.Zone + "|" + g.Balise;
    if (cle == "F-IDENTIF|AA|NAD") adresse("ATTDOS", true);
    else if (cle == "F-IDENTIF|CB|DTM") date("ATTDOSCLOTEX");
    else if (cle == "ATTESTATAA|AA|NAD") adresse("ATTOGA", false);
    else if (cle == "ATTESTATAA|AH|RFF") reference("ATTOGASIRET");
    else if (cle == "ATTESTATAA|AJ|RFF") reference("ATTOGANUMAGR");
    else if (cle == "ATTESTATAA|AK|RFF") reference("ATTNUMORDRE");
    else if (cle == "ATTESTATAA|BB|FTX") textes("ATTDOSPROF", "");
    else if (cle == "ATTESTATAA|BJ|DTM") date("ATTDOSDATEADH");
    else if (cle == "ATTESTATAA|BK|DTM") date("ATTDOSFINADH");
    else if (cle == "ATTESTATAA|CA|FTX") textes("ATTDOSTXT1L", "");
    else if (cle == "ATTESTATAA|CF|FTX") textes("ATTDOSTXT2L", "");
    else if (cle == "ATTESTATAA|DA|CCI") code("ATTVISAOBLIG");
    else if (cle == "ATTESTATAA|DB|CCI") code("ATTVISADECLA");
  }
}

// Removes the lock file whatever happens to the reading.
class TVerrouCR {
public:
  explicit TVerrouCR(std::string Chemin) : FChemin(std::move(Chemin)) {}
  ~TVerrouCR() {
    std::error_code ec;
    if (FCree) fs::remove(FChemin, ec);
  }
  // A lock left from before is deleted and replaced; false comes back only when it cannot be
  // deleted. If the new file cannot be created the reading still goes on, and FCree stays false so
  // that the destructor does not delete anything. The stream closes on return: the existence of
  // the file is the mark.
  bool Poser() {
    std::error_code ec;
    if (fs::exists(FChemin, ec) && !fs::remove(FChemin, ec)) return false;
    std::ofstream f(FChemin, std::ios::binary | std::ios::trunc);
    FCree = static_cast<bool>(f);
    if (FCree) KELLog::Ecrire("LireFichierCR", "Création du fichier BLK : \"" + FChemin + "\"");
    return true;
  }

private:
  std::string FChemin;
  bool FCree = false;
};

}  // namespace

std::string DesechapperTexteEDI(const std::string& Texte) {
  std::string r = StringReplace(Texte, "?'", "'", rfReplaceAll);
  r = StringReplace(r, "?+", "+", rfReplaceAll);
  r = StringReplace(r, "?:", ":", rfReplaceAll);
  r = StringReplace(r, "??", "?", rfReplaceAll);
  return StringReplace(r, "::::3", " ", rfReplaceAll);
}

// Expects the text after the tag and the syntax identifier. The recipient is cut at ":" to leave
// out its qualifier, but the sender is kept whole.
TSegmentUNB LireSegmentUNB(std::string s) {
  TSegmentUNB r;
  r.Emetteur = Elt(s, "+");
  std::string destinataire = Elt(s, "+");
  r.Destinataire = Elt(destinataire, ":");
  std::string dateHeure = Elt(s, "+");
  r.Date = Elt(dateHeure, ":");
  r.Heure = dateHeure;
  r.ReferenceControle = Elt(s, "+");
  // Four characters are dropped by count and not by separator; the bound covers a shorter text.
  s.erase(0, std::min<size_t>(4, s.size()));
  r.ReferenceApplication = Elt(s, "+");
  r.IndicateurTest = Elt(s, "'");
  return r;
}

TSegmentUNG LireSegmentUNG(std::string s) {
  TSegmentUNG r;
  r.Groupe = Elt(s, "+");
  // Passes over sender, recipient, date and time, reference and agency, then over the version and
  // release numbers, to reach the association code.
  for (int i = 0; i < 5; ++i) Elt(s, "+");
  for (int i = 0; i < 2; ++i) Elt(s, ":");
  r.CodeAssociation = Elt(s, "'");
  return r;
}

TSegmentUNH LireSegmentUNH(std::string s) {
  TSegmentUNH r;
  r.Reference = Elt(s, "+");
  r.Identifiant = Elt(s, "+");
  r.Reste = s;
  return r;
}

// "242:202503061430:203" gives qualifier 242, value 202503061430 and format 203.
TSegmentDTM LireSegmentDTM(std::string s) {
  TSegmentDTM r;
  r.Qualifiant = Elt(s, ":");
  r.Valeur = Elt(s, ":");
  r.Format = Elt(s, "'");
  return r;
}

TSegmentRFF LireSegmentRFF(std::string s) {
  TSegmentRFF r;
  r.Qualifiant = Elt(s, ":");
  r.Reference = Elt(s, "'");
  return r;
}

// The third and seventh elements are passed over. "DT+123:100++SOCIETE+1 RUE A:BAT
// B+LYON++69001+FR" gives DT, 123:100, SOCIETE, 1 RUE A:BAT B, LYON, 69001 and FR; the parts
// separated by ":" are left for the caller to split.
TSegmentNAD LireSegmentNAD(std::string s) {
  TSegmentNAD r;
  r.Qualifiant = Elt(s, "+");
  r.Identification = Elt(s, "+");
  Elt(s, "+");
  r.Nom = Elt(s, "+");
  r.Rue = Elt(s, "+");
  r.Ville = Elt(s, "+");
  Elt(s, "+");
  r.CodePostal = Elt(s, "+");
  r.Pays = Elt(s, "'");
  return r;
}

// Unlike most of the readers here, it expects the tag to be still in front, and it consumes the
// caller's text.
TSegmentFTX LireSegmentFTX(std::string& s) {
  TSegmentFTX r;
  Elt(s, "+");
  for (int i = 0; i < 3; ++i) Elt(s, "+");
  // A released ":" or "'" belongs to the text.
  s = StringReplace(s, "?:", "\x01", rfReplaceAll);
  s = StringReplace(s, "?'", "\x02", rfReplaceAll);
  for (int i = 0; i < 5; ++i) {
    // The fifth line takes everything up to the quote, so a further ":" stays in it.
    std::string l = i < 4 ? Elt(s, ":") : Elt(s, "'");
    l = StringReplace(l, "\x01", "?:", rfReplaceAll);
    l = StringReplace(l, "\x02", "?'", rfReplaceAll);
    r.Lignes[i] = DesechapperTexteEDI(l);
  }
  return r;
}

// Reads the SEQ and the segment that follows it, and leaves in s what comes after.
// "+1'AAA+x:REJ:y+z+DEC'rest" gives Numero 1, ListeCodes AAA, Statut REJ, Objet DEC, with "rest"
// left in s.
TGroupeSEQ LireGroupeSEQ(std::string& s) {
  TGroupeSEQ r;
  Elt(s, "+");
  r.Numero = Elt(s, "'");
  r.ListeCodes = Elt(s, "+");
  std::string element = Elt(s, "+");
  r.Valeur1 = Elt(element, ":");
  r.Statut = Elt(element, ":");
  r.Valeur3 = element;
  r.Valeur4 = Elt(s, "+");
  r.Objet = Elt(s, "'");
  return r;
}

TGroupeSEQCCI LireGroupeSEQCCI(std::string& s) {
  TGroupeSEQCCI r;
  Elt(s, "+");
  r.Numero = Elt(s, "'");
  Elt(s, "+");
  Elt(s, "+");
  // Fixed positions again, with the expected tag at 22 to 24. "F-IDENTIF 25        AANAD" gives
  // the form F-IDENTIF, the year 25, the zone AA and the tag NAD.
  const std::string zone = Elt(s, "'");
  r.Formulaire = Trim(Sous(zone, 0, 10));
  r.Annee = Trim(Sous(zone, 10, 2));
  r.Zone = Trim(Sous(zone, 20, 2));
  r.Balise = Trim(Sous(zone, 22, 3));
  r.Donnees = s;
  return r;
}

// Two consecutive segments make one code: the first gives the list, the second the code and its
// scope. "ABC+1+2+LST:5'DEF+E12:a:b:DET'" gives the list LST, the code E12 and the scope DET.
TCoupleSegments LireCoupleSegments(std::string s) {
  TCoupleSegments r;
  std::string premier = Elt(s, "'");
  r.Balise = Elt(premier, "+");
  Elt(premier, "+");
  Elt(premier, "+");
  std::string element = Elt(premier, "+");
  r.ListeCodes = Elt(element, ":");
  std::string second = Elt(s, "'");
  r.BaliseSuivante = Elt(second, "+");
  r.Code = Elt(second, ":");
  Elt(second, ":");
  Elt(second, ":");
  r.Portee = second;
  return r;
}

void LireFichierCR(const std::string& Chemin, std::string& MessageFichier, TListeCRTDFC& Liste,
                   TRenseignementCR& Renseignement) {
  // The record is reset but the list is not: the messages are added to what Liste already holds.
  Renseignement = TRenseignementCR();
  // Set in advance, so that each early exit reports it: lock refused, file not opened, envelope
  // not accepted. An interchange of the register also leaves it, with TypeRCS set to tell the case
  // apart.
  MessageFichier = "Erreur : le fichier n'est pas au format EDI !";
  std::string verrou = fs::path(Chemin).replace_extension(".blk").string();
  // A file that is itself named ".blk" keeps its content: its lock is beside it.
  if (verrou == Chemin) verrou += ".blk";
  // Declared before the stream, so it is destroyed after it: the file is closed before the lock
  // goes, even when an exception ends the reading.
  TVerrouCR garde(verrou);
  if (!garde.Poser()) return;
  std::ifstream flux(Chemin, std::ios::binary);
  if (!flux) return;
  KELLog::Ecrire("LireFichierCR", "Ouverture du fichier CR : \"" + Chemin + "\"");
  TLecteurCR lecteur(Chemin, MessageFichier, Liste, Renseignement);
  lecteur.Lire(flux);
}

// Returns an empty text when no firm is open, when the folder is not set or does not exist, or
// when no file matches.
std::string LireMotifCR(const std::string& NomFichier) {
  if (!CabinetOuvert()) return std::string();
  const std::string dossier =
      KELBdd::RecupererValeurChampStr("DB_C_COMMUN", "CABINET", "CAB_CODE", CodeCabinetEnCours(), "CAB_ENVOIMAIL_RECEP");
  std::error_code ec;
  if (Trim(dossier).empty() || !fs::is_directory(dossier, ec)) return std::string();
  // "*" + name + ".*": the stem followed by a dot anywhere in the name; letters compared without case.
  const std::string radical = UpperCase(fs::path(NomFichier).stem().string());
  std::vector<std::string> trouves;
  for (fs::recursive_directory_iterator it(dossier, fs::directory_options::skip_permission_denied, ec), fin;
       !ec && it != fin; it.increment(ec)) {
    const std::string nom = UpperCase(it->path().filename().string());
    if (it->is_regular_file(ec) && nom.find(radical + ".") != std::string::npos) trouves.push_back(it->path().string());
  }
  if (trouves.empty()) return std::string();
  // The order in which a directory is walked is not specified; sorting makes the choice repeatable
  // when several files match. Only the first path is read.
  std::sort(trouves.begin(), trouves.end());
  std::string message;
  TListeCRTDFC liste;
  TRenseignementCR r;
  LireFichierCR(trouves.front(), message, liste, r);
  std::string texte;
  for (const auto& m : liste) {
    texte += "\r\n";
    // The origin number heads each report except those from an OGA. The file's own message and
    // record are not used here, so an unreadable file gives an empty text.
    if (m->TypeEmetteur != "OGA") texte += "N° Orig : " + m->NumerOrig;
    for (const std::string& l : m->ListeErreurs) texte += "\r\n" + l;
  }
  return texte;
}

}  // namespace kel
