/*
 * Turns an EDI fiscal interchange into a readable French report, then wraps such a report as an
 * RTF document. The file is joined into one text, cut into segments and walked once in order: the
 * envelope is checked first, the group header picks the message family, and that family decides
 * how the zones are read. Values gathered from zones wait in member fields until a later zone or
 * the end of the message prints them, so segment order matters. A malformed interchange yields a
 * message in the list, while a file that cannot be opened or read throws. Report lines already
 * hold RTF markup.
 */
#include "edi/TraductionEDI.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "edi/LectureCR.h"
#include "edi/SegmentsEDI.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

// Stands for the end of a segment once the text is split. In UTF-8 it takes two bytes, so it is
// passed as a string and not through Cut, which takes a single char.
const std::string FinItem = "£";

// Removes the first element from Texte itself and returns it, so successive calls walk along a
// segment. Callers that need the original text afterwards must work on a copy.
std::string Cut(std::string& Texte, char Separateur) { return KELChaine::ExtraireEltSyntaxical(Texte, Separateur); }

void Couper(std::string& Texte, char Separateur, int Fois) {
  for (int i = 0; i < Fois; ++i) Cut(Texte, Separateur);
}

// Keeps fixed-column reads from throwing: substr raises an exception when the start lies past the
// end, whereas here a short text gives an empty string. A length running past the end is simply
// shortened.
std::string Extrait(const std::string& Texte, size_t Debut, size_t Longueur) {
  return Debut < Texte.size() ? Texte.substr(Debut, Longueur) : std::string();
}

std::string Gras(const std::string& Texte) { return KELFormaterEnRTF::Gras(Texte); }
std::string Italique(const std::string& Texte) { return KELFormaterEnRTF::Italique(Texte); }

// Left-justified on Largeur characters (not bytes: the labels carry accents).
std::string Cadrer(const std::string& Texte, size_t Largeur) {
  // Text that is already wide enough comes back whole, never truncated. The test also protects the
  // subtraction, which is unsigned and would wrap to a huge padding if n exceeded Largeur.
  const size_t n = utf8::Longueur(Texte);
  return n >= Largeur ? Texte : Texte + std::string(Largeur - n, ' ');
}
std::string CadrerADroite(const std::string& Texte, size_t Largeur) {
  const size_t n = utf8::Longueur(Texte);
  return n >= Largeur ? Texte : std::string(Largeur - n, ' ') + Texte;
}

// The amount of a MOA (or QTY) segment carried by a zone text, signed by its status.
std::string LireMontantMOA(std::string Texte) {
  // Texte is a copy, so the caller's zone stays intact. With "X'MOA+a:150:b:c:65" the cuts drop
  // "X'MOA+" and "a:", take 150, skip b and c, and leave "65", giving "-150". With another status
  // the amount is returned as written.
  Cut(Texte, '+');
  Cut(Texte, ':');
  const std::string montant = Cut(Texte, ':');
  Couper(Texte, ':', 2);
  return Texte == "65" ? "-" + montant : montant;
}

// "yyyymmdd" of a DTM segment shown dd/mm/yyyy.
std::string LireDateDTM(std::string Texte) {
  // Once the tag and qualifier are gone the date starts at position 0: "DTM+q:20240315:f" gives
  // "15/03/2024". Missing digits leave empty parts between the slashes instead of raising an
  // error.
  Cut(Texte, '+');
  Cut(Texte, ':');
  return Extrait(Texte, 6, 2) + "/" + Extrait(Texte, 4, 2) + "/" + Extrait(Texte, 0, 4);
}

// Takes what follows the first ':' after the first '+', limited to Longueur characters and
// trimmed. It does not stop at later separators, so the length is what bounds the result: with 4,
// "DTM+q:20240315:f" gives the year "2024".
std::string LireReference(std::string Texte, size_t Longueur) {
  Cut(Texte, '+');
  Cut(Texte, ':');
  return Trim(utf8::Debut(Texte, Longueur));
}

struct TCompteEDI {
  std::string Compte, Etablissement, Guichet;
  std::string Ligne() const {
    // The branch code decides between the two layouts. When it is blank, Compte is shown as an
    // IBAN and Etablissement as its BIC.
    if (!Trim(Guichet).empty())
      return "N° de compte : " + Compte + " Code Etablissement : " + Etablissement + " Code Guichet : " + Guichet;
    return "IBAN : " + Compte + " BIC : " + Etablissement;
  }
};

// For "x'FII+q+123+456:a:b:789:c" this gives Compte 123, Etablissement 456 and Guichet 789. If the
// last component is absent, Guichet stays empty and Ligne switches to the IBAN form.
TCompteEDI LireCompte(std::string Texte) {
  TCompteEDI c;
  Couper(Texte, '+', 2);
  c.Compte = Cut(Texte, '+');
  c.Etablissement = Cut(Texte, ':');
  Couper(Texte, ':', 2);
  c.Guichet = Cut(Texte, ':');
  return c;
}

// A prefix test, so text after the mailbox name is accepted. The TVA name has 11 characters and
// the others 12, hence the two extraction lengths.
bool EstNomDGI(const std::string& Nom) {
  const std::string d12 = Extrait(Nom, 0, 12);
  return d12 == "DGI_EDI_TDFC" || d12 == "DGI_EDI_PAYE" || d12 == "DGI_EDI_PART" || Extrait(Nom, 0, 11) == "DGI_EDI_TVA";
}

// Tax regime codes with the label shown beside them. "72" has an empty label on purpose for
// LireIdentificationTDFC: being found, it empties FRegime, and no regime line is printed.
const std::map<std::string, std::string>& LibellesRegime() {
  static const std::map<std::string, std::string> t = {
      {"BN", "AGR réel normal"}, {"BS", "AGR réel simplifié"}, {"DC", "BNC déclaration contrôlée"},
      {"RN", "BIC réel normal"}, {"RS", "BIC réel simplifié"}, {"MS", "SCM réel simplifié"},
      {"MN", "SCM réel normal"}, {"GM", "IS régime de groupe société membre du groupe"},
      {"GT", "IS régime de groupe société tête de groupe"}, {"NE", "IS régime normal étranger"},
      {"SE", "IS régime simplifié étranger"}, {"72", ""}};
  return t;
}

// Short labels for form codes that would mean little in the list of states. FinMessage prints the
// code itself when it is not here. The labels stay under 25 characters, the column width used
// there, so a longer one would push its row out of alignment.
const std::map<std::string, std::string>& LibellesEtats() {
  static const std::map<std::string, std::string> t = {
      {"ANNEXLIB00", "Annexe libre mod.00"},   {"ANNEXLIB01", "Annexe libre mod.01"},
      {"ATTESTATAA", "Attest. adhésion OGA"},  {"CA17PROREC", "Produits à recevoir"},
      {"SUIVPVSUIM", "Plus-values sursis imp"}, {"CA18CHAPAY", "Charges à payer"},
      {"CA19CHAREP", "Charges à répartir"},    {"CA20CHAAVA", "Charges const.avanc."},
      {"CA21PROAVA", "Produits const.avanc"},  {"CALC219BF4", "Bénef.taux réduit IS"},
      {"LTENG219B4", "Taux réduit, Rép.Cap"},  {"OPTANC219F", "Tx réduit Option219"},
      {"DRESZFUREC", "ZFU recto"},             {"DRESZFUVER", "ZFU verso"},
      {"DEMAGREZFU", "ZFU demande agrément"}};
  return t;
}

// Reads one interchange and appends its report to the caller's list, held by reference, so that
// list must outlive the object. Three lifetimes of state live side by side: the family flags last
// for a group, the amounts and the form counts for a message, and the qualifier of the last NAD
// until the next one.
class TTraducteurEDI {
public:
  TTraducteurEDI(const std::string& NomFichier, const std::string& Repertoire, std::vector<std::string>& Liste)
      : FNomFichier(NomFichier), FRepertoire(Repertoire), FListe(Liste) {}

  void Traduire(const std::string& Texte);

private:
  // The values index FMontants, whose size of 5 must follow any addition here.
  enum TMontant { mtBilan, mtResultat, mtFiscal, mtCharges, mtProduits };

  void Ajouter(const std::string& Ligne) { FListe.push_back(Ligne); }
  // For lines holding names, addresses or references from the file. Escapes are undone last, on
  // the finished line: done before the cuts, an escaped separator would become a real one and
  // split the field.
  void AjouterDesechappe(const std::string& Ligne) { FListe.push_back(DesechapperTexteEDI(Ligne)); }
  void ErreurFormat() {
    Ajouter("Le fichier \"" + FNomFichier + "\" n'est pas un fichier au format EDIFICAS");
  }
  bool Enveloppe(std::string Item);
  void LireUNG(std::string Item);
  void LireBGM(std::string Item);
  void LireNAD(std::string Item);
  void LireRFF(std::string Item);
  void LireSEQ(std::string Item);
  void LireIdentificationTVA(const std::string& ZoneType, const std::string& Z);
  void LireFormulaireTVA(const std::string& Formulaire, const std::string& Zone, const std::string& ZoneType,
                         const std::string& Z);
  void LireIdentificationPART(const std::string& ZoneType, const std::string& Z);
  void LireIdentificationTDFC(const std::string& ZoneType, const std::string& Z);
  void LireFormulaireTDFC(const std::string& Formulaire, const std::string& Zone, const std::string& ZoneType,
                          const std::string& Z);
  void LireBalance(const std::string& Item);
  void FinMessage();
  void Compter(const std::string& Formulaire, const std::string& Identifiant);
  void Ajuster(TMontant M, const std::string& Z, int Signe);
  void ReinitialiserMontants();

  std::string FNomFichier, FRepertoire;
  std::vector<std::string>& FListe;
  std::string FDateHeure;
  // Which reader a zone goes to depends on FPART first, then FTVA; with neither set it is treated
  // as TDFC. FSauter makes Traduire ignore what follows until the next group header.
  bool FTVA = false, FPART = false, FBALANCE = false, FSauter = false;
  // Context left by the last NAD and by BGM: LireRFF needs the first two to label a reference,
  // LireIdentificationPART needs the document code.
  std::string FQualifiantNAD, FNomNAD, FCodeDocument;
  bool FBilan = false, FOGA = false;
  std::string FMontants[5];
  TCompteEDI FComptes[3];
  std::string FPaiements[3];
  std::string FNbVirements, FNbComptes;
  std::string FCategorie, FRegime, FFamilleActivite, FActiviteLibre, FDateProvisoire, FSituationTVA,
      FRectificative, FSansConseil;
  // Form code to copy number for the current message. Being a map, it lists the forms sorted by
  // code, not in the order of the file.
  std::map<std::string, int> FEtats;
};

// The additive rules of Ajuster convert the stored text to a number, so the amounts start as a
// readable zero and not as empty strings. It runs before the first message and again after each
// one, otherwise totals would carry over into the next declaration.
void TTraducteurEDI::ReinitialiserMontants() {
  for (auto& m : FMontants) m = "0,00";
  for (auto& p : FPaiements) p = "0,00";
  FNbVirements = "0,00";
  FNbComptes = "0,00";
}

// Returns false when the translation must stop, after adding the reason to the list.
bool TTraducteurEDI::Enveloppe(std::string Item) {
  if (!Commence(Item, "UNB")) {
    ErreurFormat();
    return false;
  }
  Cut(Item, '+');
  if (!Commence(Item, "UNOC:3") && !Commence(Item, "UNOL:3")) {
    Ajouter("Le fichier n'est pas au format EDI !");
    return false;
  }
  // Three more elements lead to the date and time, kept as 11 characters such as "240315:1430" for
  // LireUNG. Seven further cuts reach the test indicator, which must be exactly "1", with nothing
  // behind it, for the exchange to be announced as a test.
  Couper(Item, '+', 3);
  FDateHeure = Extrait(Item, 0, 11);
  Couper(Item, '+', 7);
  if (Item == "1") Ajouter("Echange pour TEST");
  return true;
}

// Opens a group: clears the family flags, chooses the new ones and writes the report heading. It
// needs FDateHeure, so Enveloppe must have run before.
void TTraducteurEDI::LireUNG(std::string Item) {
  Cut(Item, '+');
  FTVA = FPART = FBALANCE = false;
  // Acknowledgement groups are left out of the report: no heading is written, and their segments
  // are skipped until another group header clears FSauter.
  if (Commence(Item, "AUTAC")) {
    FSauter = true;
    return;
  }
  FSauter = false;
  std::string famille;
  if (Commence(Item, "BALANC")) {
    famille = "BALANCE";
    FBALANCE = true;
  } else {
    // The family comes from the first two letters of the third component of the seventh element:
    // after the six '+' cuts, "a:b:PA01" gives "PA", so EDI-PART. EDI-TDFC and EDI-CEDAGE set no
    // flag, which sends their zones to the TDFC readers. An unknown code falls back to EDI-TVA.
    Couper(Item, '+', 6);
    Couper(Item, ':', 2);
    const std::string code = Extrait(Cut(Item, ':'), 0, 2);
    if (code == "FD" || code == "FR") {
      famille = "EDI-TDFC";
    } else if (code == "DC") {
      famille = "EDI-CEDAGE";
    } else if (code == "PD" || code == "PR") {
      famille = "EDI-Paiement";
      FTVA = true;
    } else if (code == "RD" || code == "RR") {
      famille = "EDI-REQUETE";
      FTVA = true;
    } else if (code == "PA") {
      famille = "EDI-PART";
      FPART = true;
    } else {
      famille = "EDI-TVA";
      FTVA = true;
    }
    Ajouter("");
  }
  const std::string affiche =
      FRepertoire.empty() ? FNomFichier : FRepertoire + "\\" + std::filesystem::path(FNomFichier).filename().string();
  // A backslash starts a control word in RTF, so the path has to go through AfficherAntiSlash
  // before joining the line.
  Ajouter(Gras("Nom du fichier : ") + KELFormaterEnRTF::AfficherAntiSlash(affiche));
  Ajouter("");
  const std::string& d = FDateHeure;
  // FDateHeure is year, month, day, then the time after a ':' at position 6. "240315:1430" is
  // shown as 15/03/2024 à 14h30; the century is fixed at 20.
  Ajouter(Italique("Fichier " + famille + " généré le " + Extrait(d, 4, 2) + "/" + Extrait(d, 2, 2) + "/20" + Extrait(d, 0, 2) +
                   " à " + Extrait(d, 7, 2) + "h" + Extrait(d, 9, 2)));
  Ajouter("");
  Ajouter(KELFormaterEnRTF::LigneHorizontale());
}

void TTraducteurEDI::LireBGM(std::string Item) {
  Cut(Item, '+');
  FCodeDocument = Extrait(Item, 0, 3);
  Cut(Item, '+');
  AjouterDesechappe(Gras("Numéro identifiant de la déclaration : ") + Cut(Item, '+'));
  // Each declaration starts without totals to show. LireFormulaireTDFC raises the flag when it
  // meets one of the accounting forms, and FinMessage tests it.
  FBilan = false;
}

// Reads a party by position, then words the line according to its qualifier. A qualifier without a
// branch prints nothing, yet is still remembered, so that a following RFF is not attached to the
// previous party.
void TTraducteurEDI::LireNAD(std::string Item) {
  Cut(Item, '+');
  const std::string qualifiant = Cut(Item, '+');
  std::string partie = Cut(Item, '+');
  Cut(Item, '+');
  const std::string nom = Cut(Item, '+');
  const std::string rue = Cut(Item, '+');
  const std::string ville = Cut(Item, '+');
  Cut(Item, '+');
  const std::string codePostal = Cut(Item, '+');
  const std::string pays = Cut(Item, '\'');
  const std::string id = Cut(partie, ':');
  // The name element can carry a mailbox code followed by the real name: for
  // "CEC_EDI_TDFC:Cabinet" the second component, "Cabinet", is the one displayed. The cuts work on
  // a copy because nom is still tested and printed whole below.
  std::string resteNom = nom;
  Cut(resteNom, ':');
  const std::string composante2 = Cut(resteNom, ':');
  const std::string adresse = "     demeurant à l'adresse " + rue + " " + codePostal + " " + ville + " " + pays;
  auto avecAdresse = [&](const std::string& Ligne) {
    AjouterDesechappe(Ligne);
    AjouterDesechappe(adresse);
  };
  if (qualifiant == "DT") {
    Ajouter("");
    avecAdresse(Gras("Déclaration concernant l'entreprise " + nom) + " N° SIREN : " + id);
  } else if (qualifiant == "MS") {
    if (EstNomDGI(nom)) AjouterDesechappe(Gras("L'expéditeur est la DGI"));
    else avecAdresse(Gras("Déclaration expédiée par " + nom) + " N° Partenaire EDI : " + id);
  } else if (qualifiant == "MR") {
    avecAdresse(Gras("Déclaration destinée à " + nom) + " N° de relais : " + id);
  } else if (qualifiant == "FR") {
    if (EstNomDGI(nom)) AjouterDesechappe(Gras("L'émetteur initial est la DGI"));
    else if (Commence(nom, "CEC_EDI_TDFC"))
      avecAdresse(Gras("L'émetteur initial est le cabinet d'expertise comptable " + composante2) + " N° SIRET : " + id);
    else if (Commence(nom, "ATD_EDI_TDFC"))
      avecAdresse(Gras("L'émetteur initial est le tiers déclarant " + composante2) + " N° SIRET : " + id);
    else if (Commence(nom, "ENT_EDI_TDFC"))
      avecAdresse(Gras("L'émetteur initial est l'entreprise " + composante2) + " N° SIRET : " + id);
    else avecAdresse(Gras("L'émetteur initial est " + nom) + " N° SIRET : " + id);
  } else if (qualifiant == "HP") {
    if (EstNomDGI(nom)) AjouterDesechappe(Gras("Le destinataire final est la DGI"));
    else if (Commence(nom, "BQE_EDI_TDFC"))
      AjouterDesechappe(Gras("Le destinataire final est " + nom) + " N° Etablissement : " + id);
    else avecAdresse(Gras("Le destinataire final est " + nom) + " N° SIRET : " + id);
  }
  FQualifiantNAD = qualifiant;
  // Twelve characters are enough for the comparison with "OGA_EDI_TDFC" in LireRFF.
  FNomNAD = Extrait(nom, 0, 12);
}

// The same ACD reference is a file code after the FR party, and a membership or reference number
// after HP, depending on the recipient's name. AWR counts only after DT. Other combinations,
// including a reference met before any NAD, print nothing.
void TTraducteurEDI::LireRFF(std::string Item) {
  Cut(Item, '+');
  if (Commence(Item, "ACD")) {
    Cut(Item, ':');
    if (FQualifiantNAD == "FR") {
      AjouterDesechappe(Gras("Code dossier : ") + Item);
    } else if (FQualifiantNAD == "HP") {
      AjouterDesechappe(Gras(FNomNAD == "OGA_EDI_TDFC" ? "Numéro d'adhérent chez l'O.G. : " : "Numéro de référence : ") +
                        Item);
    }
  } else if (Commence(Item, "AWR") && FQualifiantNAD == "DT") {
    Cut(Item, ':');
    AjouterDesechappe(Gras("Numéro INFENT d'origine de la liasse fiscale : ") + Item);
  }
}

// The first zone of a form only registers it with 0; later zones overwrite the value with the
// number at positions 14 and 15 of the identifier. A form whose last zone carries "03" is thus
// listed with "(3)", while 0 and 1 show no number.
void TTraducteurEDI::Compter(const std::string& Formulaire, const std::string& Identifiant) {
  const auto it = FEtats.find(Formulaire);
  if (it == FEtats.end()) FEtats.emplace(Formulaire, 0);
  else it->second = StrToInt(Extrait(Identifiant, 14, 2));
}

// Splits a zone identifier by fixed columns and passes it on with its value. Ten characters name
// the form; position 20 starts a two-letter zone code followed by a three-letter segment type, so
// "HAMOA" gives zone "HA" and type "HAMOA". Identification records are not counted as states, and
// neither is anything in an EDI-PART group.
void TTraducteurEDI::LireSEQ(std::string Item) {
  Couper(Item, '+', 4);
  // After the four cuts the text begins at the identifier and still contains the value segment
  // behind the quote. The readers below rely on this layout for their own counts of '+' and ':'.
  const std::string& Z = Item;
  const std::string identifiant = Z.substr(0, Z.find('\''));
  const std::string formulaire = Trim(Extrait(identifiant, 0, 10));
  const std::string zone = Trim(Extrait(identifiant, 20, 2));
  const std::string zoneType = Trim(Extrait(identifiant, 20, 5));
  if (FPART) {
    if (formulaire == "A-IDENTIF") LireIdentificationPART(zoneType, Z);
  } else if (FTVA) {
    if (formulaire == "T-IDENTIF" || formulaire == "P-IDENTIF") {
      LireIdentificationTVA(zoneType, Z);
    } else if (formulaire == "R-IDENTIF") {
      if (zoneType == "BACCI") {
        std::string t = Z;
        Couper(t, '+', 4);
        if (Extrait(t, 0, 3) == "LOC") {
          Ajouter("");
          Ajouter("Demande liste des locaux occupés");
        }
      }
    } else {
      Compter(formulaire, identifiant);
      LireFormulaireTVA(formulaire, zone, zoneType, Z);
    }
  } else if (formulaire == "F-IDENTIF") {
    LireIdentificationTDFC(zoneType, Z);
  } else {
    Compter(formulaire, identifiant);
    LireFormulaireTDFC(formulaire, zone, zoneType, Z);
  }
}

// Some zones only store a value and others print it. An account (GA to GC) and an amount (HA to
// HC) must come before the matching KA to KC reference, which writes the whole payment block;
// likewise EEQTY must precede FBRFF.
void TTraducteurEDI::LireIdentificationTVA(const std::string& ZoneType, const std::string& Z) {
  const std::string reference = LireReference(Z, 50);
  auto paiement = [&](int i, const char* Libelle) {
    Ajouter("");
    Ajouter(Gras(Libelle));
    Ajouter(FComptes[i].Ligne());
    Ajouter("Pour un montant de :  " + FPaiements[i]);
    Ajouter("Référence : " + reference);
  };
  if (ZoneType == "ABRFF") {
    Ajouter("");
    Ajouter(Gras("N° intracommunautaire : ") + LireReference(Z, 13));
  } else if (ZoneType == "BACCI") {
    Ajouter("");
    Ajouter("Dossier en Cession / Cessation");
  } else if (ZoneType == "CADTM") {
    Ajouter("");
    Ajouter(Gras("Période début : ") + LireDateDTM(Z));
  } else if (ZoneType == "CBDTM") {
    Ajouter(Gras("                fin      : ") + LireDateDTM(Z));
  } else if (ZoneType == "FCRFF") {
    Ajouter("");
    Ajouter(Gras("Paiement par Chèque référence : ") + reference);
  } else if (ZoneType == "FDRFF") {
    Ajouter("");
    Ajouter(Gras("Paiement par Espèce référence : ") + reference);
  } else if (ZoneType == "GAFII" || ZoneType == "GBFII" || ZoneType == "GCFII") {
    // The second letter gives the slot: "GBFII" has 'B', so index 1, the same one used by HB and
    // KB. The test above limits it to A, B or C, which keeps it inside the three-element arrays.
    FComptes[ZoneType[1] - 'A'] = LireCompte(Z);
  } else if (ZoneType == "HAMOA" || ZoneType == "HBMOA" || ZoneType == "HCMOA") {
    FPaiements[ZoneType[1] - 'A'] = LireMontantMOA(Z);
  } else if (ZoneType == "KARFF") {
    paiement(0, "Paiement par Télérèglement 1er compte : ");
  } else if (ZoneType == "KBRFF") {
    paiement(1, "2ème compte : ");
  } else if (ZoneType == "KCRFF") {
    paiement(2, "3ème compte : ");
  } else if (ZoneType == "EEQTY") {
    FNbVirements = LireMontantMOA(Z);
  } else if (ZoneType == "FBRFF") {
    Ajouter("");
    Ajouter(Gras("Paiement par Virement référence : ") + reference + " Pour un nombre de : " +
            CadrerADroite(FNbVirements, 6) + " Virement(s)");
  } else if (ZoneType == "KDRFF") {
    Ajouter("");
    Ajouter(Gras("Référence obligation fiscale: ") + LireReference(Z, 15));
  } else if (ZoneType == "KFDTM") {
    std::string t = Z;
    Cut(t, '+');
    Cut(t, ':');
    // Only month and year matter for a due date: "20240315" is shown as 03/2024.
    Ajouter(Gras("Date échéance : ") + Extrait(t, 4, 2) + "/" + Extrait(t, 0, 4));
  }
}

void TTraducteurEDI::LireFormulaireTVA(const std::string& Formulaire, const std::string& Zone,
                                       const std::string& ZoneType, const std::string& Z) {
  // The grand total sits in a different zone for each of these three forms. Other zones of the
  // same forms fall through and print nothing.
  if ((Formulaire == "3310CA3" && Zone == "KE") || (Formulaire == "3517SCA12" && Zone == "SC") ||
      (Formulaire == "3517BCA12A" && Zone == "NC")) {
    Ajouter("");
    Ajouter(Gras("Total de la déclaration :  ") + LireMontantMOA(Z));
    return;
  }
  // Claims for refund: one zone gives the account to credit, another the amount. The 3517DDR forms
  // are matched on seven characters, so suffixed variants are included, whereas 3519 must match
  // exactly.
  if (Formulaire == "3519" || Extrait(Formulaire, 0, 7) == "3517DDR") {
    if (ZoneType == "AAFII" || ZoneType == "AKFII") {
      const TCompteEDI c = LireCompte(Z);
      Ajouter("");
      Ajouter(Gras("Remboursement sur le compte :"));
      Ajouter(c.Ligne());
    } else if (Zone == "DN" || Zone == "AG") {
      Ajouter("");
      Ajouter(Gras("Montant du remboursement de la TVA : ") + CadrerADroite(LireMontantMOA(Z), 12));
    }
    return;
  }
  if (Extrait(Formulaire, 0, 7) == "3310MAU" && Zone == "AA") {
    std::string t = Z;
    Couper(t, '+', 2);
    Ajouter("");
    Ajouter(Gras("N° SIREN dossier M-AU : ") + Cut(t, ':'));
  }
}

// Within EDI-PART the document code read by LireBGM separates IFU from DAS2, which is assumed for
// anything else. The initial or corrective status is printed for IFU alone, and any value other
// than "1" counts as corrective.
void TTraducteurEDI::LireIdentificationPART(const std::string& ZoneType, const std::string& Z) {
  if (ZoneType == "BADTM") {
    const std::string annee = LireReference(Z, 4);
    Ajouter(Gras((FCodeDocument == "IFU" ? "Déclaration IFU de " : "Déclaration DAS2 de ") + annee));
  } else if (ZoneType == "BBDTM") {
    Ajouter(Gras("Début d'exercice : ") + LireDateDTM(Z));
  } else if (ZoneType == "BCDTM") {
    Ajouter(Gras("Fin d'exercice : ") + LireDateDTM(Z));
  } else if (ZoneType == "DACCI" && FCodeDocument == "IFU") {
    std::string t = Z;
    Couper(t, '+', 4);
    Ajouter(Extrait(t, 0, 1) == "1" ? "Déclaration Initiale" : "Déclaration Rectificative");
  }
}

void TTraducteurEDI::LireIdentificationTDFC(const std::string& ZoneType, const std::string& Z) {
  // The coded value of these zones follows the fourth '+'; the lambda cuts a copy, as Z is shared
  // with the other branches.
  auto apresQuatre = [&Z](size_t Longueur) {
    std::string t = Z;
    Couper(t, '+', 4);
    return Trim(Extrait(t, 0, Longueur));
  };
  if (ZoneType == "BACCI") {
    const std::string code = apresQuatre(2);
    // The stored category also chooses which totals FinMessage prints: BNC and SCI have their own
    // layouts, the others share the full one. A code outside these four leaves FCategorie as it
    // was.
    if (code == "BI") FCategorie = "BIC";
    else if (code == "BA") FCategorie = "AGR";
    else if (code == "BC") FCategorie = "BNC";
    else if (code == "RF") FCategorie = "SCI";
    if (!FCategorie.empty()) {
      Ajouter("");
      Ajouter(Gras("Catégorie fiscale        : ") + FCategorie);
    }
  } else if (ZoneType == "BBCCI") {
    const std::string code = apresQuatre(2);
    const auto it = LibellesRegime().find(code);
    if (it != LibellesRegime().end()) FRegime = it->second;
    if (!FRegime.empty()) Ajouter(Gras("Régime d'imposition : ") + code + " - " + FRegime);
  } else if (ZoneType == "BCCCI") {
    Ajouter(Gras("Type d'imposition      : ") + apresQuatre(2));
  } else if (ZoneType == "BDCCI") {
    Ajouter("");
    Ajouter("Dossier en Cession / Cessation");
  } else if (ZoneType == "BFCCI") {
    std::string t = Z;
    Couper(t, '+', 4);
    if (Extrait(t, 0, 3) == "DPR") {
      Ajouter("");
      Ajouter("Dépot provisoire");
    }
  } else if (ZoneType == "CADTM") {
    Ajouter("");
    Ajouter(Gras("Date exercice début : ") + LireDateDTM(Z));
  } else if (ZoneType == "CBDTM") {
    Ajouter(Gras("                          fin      : ") + LireDateDTM(Z));
  } else if (ZoneType == "CFDTM") {
    Ajouter(Gras("Date dépot provisoire: ") + LireDateDTM(Z));
  } else if (ZoneType == "KDRFF") {
    Ajouter("");
    Ajouter(Gras("Référence obligation fiscale : ") + LireReference(Z, 15));
  }
}

// Signe: 0 sets, 1 adds, -1 subtracts, 2 negates.
void TTraducteurEDI::Ajuster(TMontant M, const std::string& Z, int Signe) {
  // Amounts are kept as text and become numbers only for adding and subtracting. Starting from
  // "0,00", an addition of 1000 and a subtraction of 200 leave 800. Setting and negating overwrite
  // whatever was accumulated, so a setting zone must be read before the zones that adjust the same
  // total.
  const std::string montant = LireMontantMOA(Z);
  std::string& cible = FMontants[M];
  if (Signe == 0) {
    cible = montant;
  } else if (Signe == 2) {
    cible = "-" + Trim(montant);
  } else {
    const Currency a = StrToCurr(cible), b = StrToCurr(montant);
    cible = CurrToStr(Signe > 0 ? a + b : a - b);
  }
}

// Maps form zones to the five totals through a table, then handles the forms that need text
// instead of an amount. Nothing is printed for the totals here; FinMessage does it once the
// message is complete.
void TTraducteurEDI::LireFormulaireTDFC(const std::string& Formulaire, const std::string& Zone,
                                        const std::string& ZoneType, const std::string& Z) {
  struct TRegle {
    const char* Formulaire;
    const char* Zones;  // codes of two characters, ";"-separated
    TMontant Montant;
    int Signe;
  };
  static const TRegle regles[] = {
      {"2051", "EE", mtBilan, 0},         {"2051", "DI", mtResultat, 0},
      {"2053", "HM", mtCharges, 0},       {"2053", "HL", mtProduits, 0},
      {"2058A", "XN", mtFiscal, 0},       {"2058A", "XO", mtFiscal, 2},
      {"2033A", "FS", mtBilan, 0},        {"2033A", "FG", mtResultat, 0},
      {"2033B", "BV;BZ;CA;CB", mtCharges, 1}, {"2033B", "BH;BX;BY", mtProduits, 1},
      {"2033B", "CR", mtFiscal, 0},       {"2033B", "ER", mtFiscal, 2},
      {"2145", "EB", mtBilan, 0},         {"2145", "DI", mtResultat, 0},
      {"2146BIS", "HN", mtCharges, 0},    {"2146BIS", "HM", mtProduits, 0},
      {"2151", "XB", mtFiscal, 1},        {"2151", "XC;XJ;XP", mtFiscal, -1},
      {"2139A", "CP", mtBilan, 0},        {"2139A", "CE", mtResultat, 0},
      {"2139B", "FC;FG;FH", mtCharges, 1}, {"2139B", "EP;FE;FF", mtProduits, 1},
      {"2139", "BA", mtFiscal, 0},        {"2139", "MF;BH;AC", mtFiscal, -1},
      {"2035B", "CP", mtResultat, 0},     {"2035B", "CR", mtResultat, 2},
      {"2035B", "CG;CH;CK;CM", mtCharges, 1}, {"2035B", "CB;CD", mtProduits, 1},
      {"2035A", "BR", mtCharges, 1},      {"2035A", "AG", mtProduits, 1},
      {"2072C", "HR", mtFiscal, 0},       {"2072C", "KR", mtFiscal, 1},
  };
  static const char* const formulairesBilan[] = {"2051", "2053", "2058A", "2033A", "2033B", "2145", "2146BIS",
                                                 "2151", "2139A", "2139B", "2139", "2035B", "2035A", "2072C"};
  // Meeting one of these forms is enough to show the totals, even if none of its zones matches a
  // rule; the amounts then stay at zero. A form added to the rules must be added here too, or its
  // totals would never appear.
  for (const char* f : formulairesBilan) {
    if (Formulaire == f) FBilan = true;
  }
  // Kept out of the table because it is conditional: a zero here must not replace the result
  // already set by zone BA, while a nonzero amount does, with a minus sign.
  if (Formulaire == "2139" && Zone == "BB") {
    if (StrToCurr(LireMontantMOA(Z)) != Currency()) Ajuster(mtFiscal, Z, 2);
    return;
  }
  for (const TRegle& r : regles) {
    if (Formulaire != r.Formulaire || Zone.size() != 2) continue;
    const std::string zones = r.Zones;
    // The step of 3 covers two letters and the ';', so "BV;BZ;CA;CB" is tested at 0, 3, 6 and 9.
    // The first matching rule ends the method, which means a zone can feed only one total.
    for (size_t p = 0; p < zones.size(); p += 3) {
      if (zones.compare(p, 2, Zone) == 0) {
        Ajuster(r.Montant, Z, r.Signe);
        return;
      }
    }
  }
  if (Formulaire == "2065" && ZoneType == "MFCCI") {
    Ajouter("");
    Ajouter(Gras("Viseur conventionné."));
    return;
  }
  if (Formulaire != "OGID00") return;
  FOGA = true;
  auto valeurCAV = [&Z]() {
    // Cut takes a one-character separator, so the marker "CAV+" is first reduced to '#'. For
    // "x'CAV+1:y" the result is "1".
    std::string t = StringReplace(Z, "CAV+", "#", rfReplaceAll);
    Cut(t, '#');
    return Cut(t, ':');
  };
  if (Zone == "EA") {
    FFamilleActivite = LireMontantMOA(Z);
  } else if (Zone == "EB") {
    FActiviteLibre = LireMontantMOA(Z);
  } else if (Zone == "BC") {
    // LireMontantMOA works on any segment built as tag, qualifier and value, so it also extracts
    // this date, which is then rearranged as dd/mm/yyyy.
    const std::string d = LireMontantMOA(Z);
    FDateProvisoire = Extrait(d, 6, 2) + "/" + Extrait(d, 4, 2) + "/" + Extrait(d, 0, 4);
  } else if (Zone == "DL") {
    FRectificative = valeurCAV() == "1" ? "OUI" : "NON";
  } else if (Zone == "DC") {
    // The presence of the zone is the information; its content is not read.
    FSansConseil = "OUI";
  } else if (Zone == "DA") {
    const std::string v = valeurCAV();
    if (v == "1") FSituationTVA = "Recettes exonérées en totalité de TVA";
    else if (v == "2") FSituationTVA = "Recettes en franchise de TVA";
    else if (v == "3") FSituationTVA = "Recettes soumises en totalité à TVA";
    else if (v == "4") FSituationTVA = "Recettes soumises partiellement à la TVA";
    else FSituationTVA = v;
  }
}

// Called for each segment of a BALANCE group, after the usual readers. Only the account count and
// the two balances are printed; "MOA+520:150:x" gives a debit balance of 150, without looking at a
// sign status.
void TTraducteurEDI::LireBalance(const std::string& Item) {
  std::string t = Item;
  if (Commence(Item, "EQN")) {
    Cut(t, '+');
    FNbComptes = Cut(t, ':');
    Ajouter("");
    Ajouter(Gras("Nombre total de comptes  :  ") + FNbComptes);
  } else if (Commence(Item, "MOA+520") || Commence(Item, "MOA+521")) {
    Cut(t, '+');
    Cut(t, ':');
    const std::string montant = Cut(t, ':');
    Ajouter(Gras(Commence(Item, "MOA+520") ? "Solde débiteur                      :  "
                                           : "Solde Créditeur                   :  ") +
            montant);
  }
}

// Prints what the zones of the message left in the fields, then clears the amounts and the form
// list for the next one. It has to run on UNT, after the last zone, as totals may still change
// until then.
void TTraducteurEDI::FinMessage() {
  if (FOGA) {
    Ajouter(Gras("Identification - OGID00"));
    Ajouter(Gras("        Code Activité famille :  ") + FFamilleActivite + Gras("           Code Activité libre :  ") +
            FActiviteLibre);
    if (!FDateProvisoire.empty()) Ajouter(Gras("        Date d'arrêté provisoire :  ") + FDateProvisoire);
    Ajouter(Gras("        Situation au regard de la TVA :  ") + FSituationTVA);
    Ajouter(Gras("        Déclaration rectificative (Tableau fiscaux uniquement):  ") + FRectificative);
    Ajouter(Gras("        Nom du logiciel qui a produit la déclaration fiscale : ") + "Ledgora");
    if (!FSansConseil.empty()) Ajouter(Gras("        Adhérent sans conseil  "));
  }
  if (FBilan) {
    Ajouter("");
    if (FCategorie == "BNC") {
      Ajouter(Gras("Résultat fiscal            :  ") + FMontants[mtResultat]);
      Ajouter(Gras("Total des dépenses    :  ") + FMontants[mtCharges]);
      Ajouter(Gras("Total des recettes      :  ") + FMontants[mtProduits]);
    } else if (FCategorie == "SCI") {
      Ajouter(Gras("Résultat fiscal              :  ") + FMontants[mtFiscal]);
    } else {
      Ajouter(Gras("Total du bilan              :  ") + FMontants[mtBilan]);
      Ajouter(Gras("Résultat de l'exercice :  ") + FMontants[mtResultat]);
      Ajouter(Gras("Résultat fiscal              :  ") + FMontants[mtFiscal]);
      Ajouter(Gras("Total des charges       :  ") + FMontants[mtCharges]);
      Ajouter(Gras("Total des produits      :  ") + FMontants[mtProduits]);
    }
  }
  if (FEtats.empty()) {
    Ajouter("");
  } else {
    Ajouter("");
    // The list switches to font 1 at 8 points, since RTF sizes are in half-points, and the line
    // after it returns to font 0 at 10 points. Without that return the rest of the report would
    // keep the small type.
    Ajouter(Gras("Liste des états :") + "\\f1\\fs16 ");
    std::string ligne;
    int n = 0;
    for (const auto& [code, nombre] : FEtats) {
      const auto it = LibellesEtats().find(code);
      std::string libelle = it != LibellesEtats().end() ? it->second : code;
      if (nombre > 1) libelle += "(" + std::to_string(nombre) + ")";
      ligne += " " + Cadrer(libelle, 25);
      // Rows hold four states. With six forms, the first row goes out at the fourth, and the two
      // left over are written after the loop.
      if (++n % 4 == 0) {
        Ajouter(Italique(ligne));
        ligne.clear();
      }
    }
    if (n % 4 != 0) Ajouter(Italique(ligne));
    Ajouter("\\f0\\fs20 ");
  }
  Ajouter(KELFormaterEnRTF::LigneHorizontale());
  ReinitialiserMontants();
  FEtats.clear();
}

void TTraducteurEDI::Traduire(const std::string& Texte) {
  ReinitialiserMontants();
  // Segment ends become one marker, while the quotes inside a grouped zone stay in place; LireSEQ
  // uses them to separate the identifier from its value.
  std::string t = StringReplace(DecouperSegmentsEDI(Texte), "'\r\n", FinItem, rfReplaceAll);
  std::vector<std::string> items;
  while (!t.empty()) items.push_back(KELChaine::ExtraireEltSyntaxical(t, FinItem));
  // A text without any segment is no interchange either; only an empty file reports nothing.
  if (items.empty() && !Trim(Texte).empty()) {
    ErreurFormat();
    return;
  }
  for (size_t i = 0; i < items.size(); ++i) {
    std::string item = items[i];
    if (i == 0) {
      // The interchange must declare its separators, and only two sets are accepted, differing by
      // the decimal mark, comma or point. The cuts elsewhere use ':' and '+' as constants, so
      // other separators could not be read.
      const std::string una = Extrait(item, 0, 7);
      if (una != "UNA:+,?" && una != "UNA:+.?") {
        ErreurFormat();
        return;
      }
      continue;
    }
    if (i == 1) {
      if (!Enveloppe(item)) return;
      continue;
    }
    // A zone header and its value reach this point on two items when no characteristic follows them: the
    // zone is read with its value, as the writer made them.
    if (Commence(item, "SEQ") && item.find('\'') == item.rfind('\'') && item.find('\'') != std::string::npos &&
        i + 1 < items.size() && !Commence(items[i + 1], "SEQ") && !Commence(items[i + 1], "UN")) {
      // Advancing i consumes the value item, so it is not handled again as a segment of its own.
      // The restored quote gives LireSEQ the same layout as for a zone received in one piece.
      item += "'" + items[++i];
    }
    if (Commence(item, "UNG")) {
      LireUNG(item);
      continue;
    }
    // Placed after the UNG test, because a new group header is the only thing that ends the
    // skipping.
    if (FSauter) continue;
    if (Commence(item, "BGM")) LireBGM(item);
    else if (Commence(item, "NAD")) LireNAD(item);
    else if (Commence(item, "RFF")) LireRFF(item);
    else if (Commence(item, "SEQ")) LireSEQ(item);
    if (FBALANCE) LireBalance(item);
    if (Commence(item, "UNT")) FinMessage();
  }
}

}  // namespace

// The list is emptied before the file is opened, so after an exception the caller does not find an
// earlier report in it. Format problems do not throw: they are lines of the list.
void TraduireFichierEDI(const std::string& NomFichier, std::vector<std::string>& Liste, const std::string& Repertoire) {
  Liste.clear();
  std::ifstream f(NomFichier, std::ios::binary);
  if (!f) throw EFOpenError("Impossible d'ouvrir le fichier \"" + NomFichier + "\".");
  std::string texte, ligne;
  // Line ends carry no meaning between segments, so lines are glued together and a segment broken
  // over two lines becomes whole again. Binary mode leaves the '\\r' of Windows files in place,
  // hence its removal by hand.
  while (std::getline(f, ligne)) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    texte += ligne;
  }
  if (f.bad()) throw EInOutError("Erreur de lecture du fichier \"" + NomFichier + "\".");
  // The text is converted before translation because the segment marker and the character counts
  // work in UTF-8.
  TTraducteurEDI(NomFichier, Repertoire, Liste).Traduire(pagescode::DepuisANSI(texte));
}

// Lines may come from TraduireFichierEDI with their RTF commands inside; ASCII is copied
// unchanged, so these commands keep their effect. Breaks go between lines, with none after the
// last.
std::string DocumentCompteRenduEDI(const std::vector<std::string>& Lignes, const std::string& Police,
                                   int TaillePolice, bool ParagrapheEnTete) {
  std::string r = KELFormaterEnRTF::OuvrirMiseEnFormeRTF(Police, TaillePolice, "Courier New");
  // Both choices end with a space, which closes an RTF control word, so the first letters of the
  // report cannot be taken as part of one.
  r += ParagrapheEnTete ? "\\par " : " ";
  for (size_t i = 0; i < Lignes.size(); ++i) {
    if (i > 0) r += KELFormaterEnRTF::SautLigne();
    // A rich text is written in seven bits: the accented letters as their code-page byte, others by number.
    const std::string& l = Lignes[i];
    // There is no increment in the loop: utf8::Lire moves p past the character it decodes, which
    // may take several bytes.
    for (size_t p = 0; p < l.size();) {
      const char32_t c = utf8::Lire(l, p);
      uint8_t octet = 0;
      if (c < 128) r += static_cast<char>(c);
      else if (pagescode::OctetANSI(c, octet)) r += Format("\\'%02x", octet);
      else r += Format("\\u%d?", static_cast<int>(static_cast<int16_t>(c)));
    }
  }
  return r + KELFormaterEnRTF::FermerMiseEnFormeRTF();
}

}  // namespace kel
