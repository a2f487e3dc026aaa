// The interchange of a tax-package file: the message codes of the file and the states of each, the message
// headers with their parties and checks and the log rows of the recipients, the AUTACK group of a direct
// sending to the tax administration and its securing program, and the writer of the whole file.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/ControlesEDI.h"
#include "edi/OutilsGenerationEDI.h"
#include "edi/HistoriqueEDI.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/OutilsTDFC.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFichier.h"
#include "foundation/KELSysteme.h"

namespace kel {

using namespace tdfc;

namespace {

// ConstruireListeMessages and the head and member tests below match these prefixes against
// LibelleEtat, trailing space included. A label that loses the accent or the space falls through
// to the ordinary declarations.
const char* const LibelleTete = "Décl. tête ";
const char* const LibelleMembre = "Décl. membre ";

// The parts of a code "a;b;c", the third holding the rest.
void DecouperCode(const std::string& Code, std::string& Message, std::string& Type, std::string& Lettres) {
  // "IDF;N;DOC" gives "IDF", "N" and "DOC". Without a semicolon the whole code is the message, and
  // Type and Lettres are left as they came in, so callers pass fresh empty strings.
  const size_t p1 = Code.find(';');
  Message = Code.substr(0, p1);
  if (p1 == std::string::npos) return;
  const size_t p2 = Code.find(';', p1 + 1);
  // A code with two parts, such as "IDF;N", still yields its type; Lettres is then left untouched.
  Type = Code.substr(p1 + 1, p2 == std::string::npos ? std::string::npos : p2 - p1 - 1);
  if (p2 != std::string::npos) Lettres = Code.substr(p2 + 1);
}

std::string TypeDeclaration(const std::string& Code) {
  std::string m, t, l;
  DecouperCode(Code, m, t, l);
  return t;
}

// The layout names of an entry.
bool ContientVre(const TRensEtat& E, const std::string& Nom) {
  // The bound includes size() so that the empty piece after a final semicolon is visited too;
  // debut then passes the end and the loop stops. Each name in the list is trimmed and put in
  // capitals, but Nom is not, so callers must pass it already in capitals. Whole names are
  // compared, not parts of them.
  size_t debut = 0;
  while (debut <= E.Vre.size()) {
    size_t fin = E.Vre.find(';', debut);
    if (fin == std::string::npos) fin = E.Vre.size();
    if (UpperCase(Trim(E.Vre.substr(debut, fin - debut))) == Nom) return true;
    debut = fin + 1;
  }
  return false;
}

// Colonne goes into the statement unquoted, as a column name must, so callers pass a literal. The
// first row of PARAMETRE is read, and an empty table gives an empty string, the same answer as a
// blank column.
std::string ParametreDossier(const char* Colonne) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT %s FROM PARAMETRE", Colonne));
  return q->Eof() ? std::string() : Trim(q->FieldByName(Colonne).AsString());
}

// The firm's EDI partner (TRANSFERT_EDILIASSE of the dossier's PAR_INFO_TRANS).
struct TPartenaireEDI {
  std::string Juridique, RS, NumVoie, NatVoie, Cplt, Postal, Bureau, Commune, Relais;
};

// A PAR_INFO_TRANS that is not a number, or a code without a row, gives a partner with every field
// empty. Nothing is reported here: GenererEnteteMessage runs its own checks on the fields and
// records the errors.
TPartenaireEDI LirePartenaire() {
  TPartenaireEDI p;
  const std::string code = ParametreDossier("PAR_INFO_TRANS");
  int32_t n = 0;
  if (!TryStrToInt(code, n)) return p;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMPTA", Format("SELECT * FROM TRANSFERT_EDILIASSE WHERE TEDI_CODE = %d", n));
  if (q->Eof()) return p;
  auto t = [&](const char* c) { return q->FieldByName(c).AsString(); };
  // The values are assigned by position, so their order must stay that of the members of
  // TPartenaireEDI.
  p = {t("TEDI_JURIDIQUE"), t("TEDI_RS"),     t("TEDI_NUM_VOIE"), t("TEDI_NAT_VOIE"), t("TEDI_CPLT"),
       t("TEDI_POSTAL"),    t("TEDI_BUREAU"), t("TEDI_COMMUNE"),  t("TEDI_NUM_RELAIS")};
  return p;
}

// France is written as an empty country in the address segments; another country code passes
// through trimmed.
std::string PaysEDI(const std::string& Pays) { return Trim(Pays) == "FR" ? std::string() : Trim(Pays); }

}  // namespace

// ---- Message list and state selection ----------------------------------------------------------------------------------

bool TGenerationTDFC::ContientUnCaractere(const std::string& Lettres, const std::string& Texte) {
  // True as soon as one letter is shared: "DCM" against "CD" matches. An empty Lettres matches
  // nothing.
  return Texte.find_first_of(Lettres) != std::string::npos && !Lettres.empty();
}

// A dossier counts as the head of an integrated group when its type is "M" and it is not marked as
// fiscally non-integrated. A missing row gives false.
bool TGenerationTDFC::TeteGroupeIntegre() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", Format("SELECT DOS_GRP_TYPE, DOS_GRP_NON_INTEGRE_FISC FROM DOSSIER WHERE CAB_CODE = %s AND "
                            "DOS_CODE = %s",
                            Litteraux().Texte(CodeCabinetEnCours()), Litteraux().Texte(CodeDossierEnCours())));
  return !q->Eof() && q->FieldByName("DOS_GRP_TYPE").AsString() == "M" &&
         !q->FieldByName("DOS_GRP_NON_INTEGRE_FISC").AsBoolean();
}

// Works in two passes: the states of ListeEtatTransmis are first reduced to flags, then the
// recipient letters of ListeTypeDest turn those flags into message codes. The order of the
// additions is the order of the codes in Messages.
void TGenerationTDFC::ConstruireListeMessages(TStringList& Messages) {
  Messages.clear();
  bool oga = false, p2257 = false, p2257T = false, p2258 = false, p2258T = false, cvae = false, crm = false,
       ecf = false, loyer = false, membre = false, tete = false, balance = false, ordinaire = false;
  // The 2257 states tell head from ordinary by their label, but the 2258 states take it from the
  // dossier, so it is read once before the loop.
  const bool tete2258 = TeteGroupeIntegre();
  for (const auto& [cle, e] : ListeEtatTransmis) {
    const std::string& l = e.LibelleEtat;
    // The first matching branch wins, so the order counts. Tests on the key come before those on
    // the label: a 2257 state labelled as a head sets p2257T and not tete, and a state reaches
    // ordinaire only when nothing else has claimed it.
    if (Commence(cle, "OG") || UpperCase(cle) == "*TIQREDITIONBAL") oga = true;
    else if (Contient(cle, "2257")) (Commence(l, LibelleTete) ? p2257T : p2257) = true;
    else if (Contient(cle, "2258")) (tete2258 ? p2258T : p2258) = true;
    else if (Contient(cle, "1330CVAE")) cvae = true;
    else if (Contient(cle, "CRMOGA")) crm = true;
    else if (Contient(cle, "3030")) ecf = true;
    else if (Contient(cle, "DECLOYER")) loyer = true;
    else if (Commence(l, LibelleMembre)) membre = true;
    else if (Commence(l, LibelleTete)) tete = true;
    else if (Contient(l, "BALANC")) balance = true;
    else ordinaire = true;
  }
  // A recipient letter that occurs twice in ListeTypeDest would otherwise add its code twice.
  auto ajouter = [&](const std::string& Code) {
    if (std::find(Messages.begin(), Messages.end(), Code) == Messages.end()) Messages.push_back(Code);
  };
  // The declarations proper. CVAE, CRMOGA, 3030, DECLOYER, balance and OG states are left out, and
  // each recipient letter below names those of them it also accepts.
  const bool formes = p2257 || p2257T || p2258 || p2258T || ordinaire || tete || membre;
  std::string prises;
  for (const char k : ListeTypeDest) {
    switch (k) {
      case 'B':
        if (ordinaire) ajouter("ILF;Q;B");
        break;
      case 'D':
        if (formes || cvae || crm || ecf || loyer) prises += 'D';
        break;
      case 'C':
      case 'M':
        if (formes || crm || ecf) prises += k;
        break;
      case 'E':
        if (formes) prises += 'E';
        break;
      // Letter O feeds three separate things: the common letters when there is an ordinary or CVAE
      // state, the balance message, and one OG message picked by the dossier's plan. A plan
      // outside the lists, such as "SCI", adds no OG message.
      case 'O': {
        if (ordinaire || cvae) prises += 'O';
        if (balance) ajouter("BCG;B;OBCM");
        if (!oga) break;
        const std::string plan = DataModuleBDDCommun().EnregDossier().PR_CODE;
        if (Parmi(plan, {"BIC", "SCM"})) ajouter("ICG;G;O");
        else if (Parmi(plan, {"BNC", "BNA", "NOT"})) ajouter("IAA;G;O");
        else if (plan == "AGR") ajouter("ICA;G;O");
        break;
      }
      default:
        break;
    }
  }
  // The letters are rebuilt in the fixed order DOCME, which also removes repeats: "MODD" becomes
  // "DOM", and the ordinary message is then "IDF;N;DOM". With no letter kept, none of the messages
  // below is added.
  if (!prises.empty()) {
    std::string lettres;
    for (const char k : std::string("DOCME"))
      if (prises.find(k) != std::string::npos) lettres += k;
    if (FiscaleNormale && p2257) Messages.push_back("IPT;L;D");
    if (SocieteTete && p2257T) Messages.push_back("IPT;T;D");
    if (FiscaleNormale && p2258) Messages.push_back("IPP;L;D");
    if (SocieteTete && p2258T) Messages.push_back("IPP;T;D");
    if (FiscaleNormale && cvae) Messages.push_back("CVA;V;D");
    if (FiscaleNormale && loyer) Messages.push_back("LOY;Y;D");
    if (FiscaleNormale && crm) Messages.push_back("CRM;R;DCM");
    if (FiscaleNormale && ecf) Messages.push_back("CRM;R;DCM");
    if (FiscaleNormale && ordinaire) Messages.push_back("IDF;N;" + lettres);
    if (SocieteMembre && membre) Messages.push_back("IDF;M;" + lettres);
    if (SocieteTete && tete) Messages.push_back("IDF;T;" + lettres);
  }
  // Runs last, when the list is complete, and only if the balance code went in, which takes
  // recipient O and a state whose label contains BALANC.
  if (std::find(Messages.begin(), Messages.end(), "BCG;B;OBCM") != Messages.end()) PreparerBalanceDossier(Messages);
}

// Empties ListeEtatTransmis and fills it with the states of Source that belong to the message. The
// states taken leave Source, so a later call for another code sees only what remains.
void TGenerationTDFC::SelectionnerEtatsMessage(const std::string& Code, TListeEtats& Source) {
  ViderListeEtatTransmis();
  std::string message, type, lettres;
  DecouperCode(Code, message, type, lettres);
  // The type in the code is not the TypeInt of the states: a member message M looks for "N" and a
  // head message T for "O". "IDF;T;DO" therefore takes states whose TypeInt is "O" and whose Dest
  // holds a D or an O. Types without a mapping, N among them, look for "*".
  const std::string voulu = type == "M" ? "N" : type == "T" ? "O" : type == "L" ? "L" : type == "V" ? "V" : "*";
  // Goes from the end so that taking out entry i does not shift the entries still to be visited.
  // The reference e points into Source and must not be used after the move.
  for (size_t i = Source.size(); i-- > 0;) {
    const TRensEtat& e = Source[i].second;
    // Balance states stay in Source whatever the code. A message without a branch below, such as
    // BCG, moves nothing.
    if (e.TDFC == "BALANC") continue;
    bool pris = false;
    // CVA and LOY go by TDFC alone and CRM by the two check boxes; these three ignore the
    // recipient letters. The other messages also need a letter in common with Dest.
    if (message == "CVA") pris = e.TDFC == "1330CVAE" || e.TDFC == "1330CVAEPE";
    else if (message == "LOY") pris = e.TDFC == "DECLOYER";
    else if (message == "ILF" || message == "IDF") pris = e.TypeInt == voulu && ContientUnCaractere(lettres, e.Dest);
    else if (Parmi(message, {"IAA", "ICA", "ICG"})) pris = Commence(e.CodeEtat, "OG") && ContientUnCaractere(lettres, e.Dest);
    else if (message == "IPT" || message == "IPP")
      pris = Commence(e.CodeEtat, message == "IPT" ? "C2257" : "C2258") && e.TypeInt == voulu &&
             ContientUnCaractere(lettres, e.Dest);
    else if (message == "CRM")
      pris = (CheckBoxCRMOGA && Commence(e.CodeEtat, "CRMOGA")) || (CheckBoxCRMECF && Commence(e.CodeEtat, "3030"));
    if (pris) DeplacerEtat(Source, ListeEtatTransmis, i);
  }
}

namespace {

void AjouterPseudoEtat(TListeEtats& Liste, const std::string& Cle, const std::string& Vre, char Repetition,
                       const std::string& Libelle) {
  // The list is cleared first, so the pseudo state ends up as its sole entry and whatever was
  // selected before is lost. Cle serves as key, CodeEtat and TDFC alike.
  Liste.clear();
  TRensEtat e;
  e.CodeEtat = e.TDFC = Cle;
  e.Vre = Vre;
  e.Dest = "CD";
  e.TypeRepForm = Repetition;
  // The zone list gives an entry without zones its nil declaration under this label.
  e.LibelleEtat = Libelle;
  Liste.emplace_back(Cle, e);
}

}  // namespace

void TGenerationTDFC::AjouterEtatAttestationOG() {
  AjouterPseudoEtat(ListeEtatTransmis, "ATTESTATAA", "ATTESTATAA-1.VRE", 'F', "Attestation OG");
}

// The key is one that ConstruireListeMessages searches for and that the CRM branch of
// SelectionnerEtatsMessage accepts; the same holds for "3030" below. Changing either means
// changing those tests as well.
void TGenerationTDFC::AjouterEtatCompteRenduMission() {
  AjouterPseudoEtat(ListeEtatTransmis, "CRMOGA", "CRMOGA1-1.VRE;CRMOGA2-1.VRE;CRMOGA3-1.VRE;", 'N',
                    "Compte-Rendu de Mission OGA");
}

void TGenerationTDFC::AjouterEtatExamenConformite() {
  AjouterPseudoEtat(ListeEtatTransmis, "3030",
                    "30301-1.VRE;30302-1.VRE;30303-1.VRE;30304-1.VRE;30305-1.VRE;30306-1.VRE;", 'N',
                    "Examen de conformité fiscale(ECF)");
}

void TGenerationTDFC::CopierEtats(const TListeEtats& Source, TListeEtats& Cible) { Cible = Source; }

// Takes out of ListeEtatTransmis the states whose TDFC starts with an asterisk, those with a
// detail flag, and those whose TDFC begins with one of four codes. Libres is emptied first, and
// the backward walk keeps the remaining indices valid.
void TGenerationTDFC::SeparerEtatsLibres(TListeEtats& Libres) {
  Libres.clear();
  for (size_t i = ListeEtatTransmis.size(); i-- > 0;) {
    const TRensEtat& e = ListeEtatTransmis[i].second;
    if (Commence(e.TDFC, "*") || e.EtatDetailModif || e.EtatDetailNonModif ||
        CommenceParUn(e.TDFC, {"ANNEXLIB01", "CA17PROREC", "CA18CHAPAY", "OG04"}))
      DeplacerEtat(ListeEtatTransmis, Libres, i);
  }
}

// When a state carries the layout "CA17PROREC_DET1-1.VRE", every state carrying "CA17PROREC-1.VRE"
// is dropped, and likewise for the other three bases. The detail state itself stays, because
// ContientVre compares whole names. States already moved out by SeparerEtatsLibres are not seen,
// so the order of the two calls matters.
void TGenerationTDFC::RetirerEtatsRemplacesParDetail() {
  for (const char* base : {"CA17PROREC", "CA18CHAPAY", "CA20CHAAVA", "CA21PROAVA"}) {
    const std::string detail = std::string(base) + "_DET1-1.VRE", simple = std::string(base) + "-1.VRE";
    const bool remplace = std::any_of(ListeEtatTransmis.begin(), ListeEtatTransmis.end(),
                                      [&](const auto& x) { return ContientVre(x.second, detail); });
    if (remplace)
      std::erase_if(ListeEtatTransmis, [&](const auto& x) { return ContientVre(x.second, simple); });
  }
}

// Applies to dossiers with plan SCI and leaves the others untouched. The page count of each annex
// comes from EXTRA_COMPTABLE, the row of month 0.
void TGenerationTDFC::AjusterPages2072(TListeEtats& Etats) {
  if (DataModuleBDDCommun().EnregDossier().PR_CODE != "SCI") return;
  auto pages = [](const char* Code) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = %s AND EC_MOIS = 0",
                              Litteraux().Texte(Code)));
    // A missing row, a null and a zero or negative value all fall back to 20 pages. Otherwise the
    // fraction is cut off: 12.7 gives 12.
    const double v = q->Eof() || q->FieldByName("EC_V0").IsNull() ? 0 : q->FieldByName("EC_V0").AsFloat();
    return v > 0 ? static_cast<int32_t>(std::trunc(v)) : 20;
  };
  for (auto& [cle, e] : Etats) {
    // The CA1 and SA1 forms share one page count, and so do the two forms of the next branch.
    if (e.TDFC == "2072CA1" || e.TDFC == "2072SA1") e.IndiceMax = pages("72CA1NBPAGE");
    else if (e.TDFC == "2072SCA2" || e.TDFC == "2072SA2") e.IndiceMax = pages("72CA2NBPAGE");
    else if (e.TDFC == "2072CA8") e.IndiceMax = pages("72CA8NBPAGE");
  }
}

// The number of 2258 occurrences is read from the codes themselves: the greatest one that starts
// with "DPP" and ends with "MONNAIE" carries it after the Degre marker.
void TGenerationTDFC::AjusterOccurrences2258(TListeEtats& Etats) {
  std::string plusGrand;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT EC_CODE FROM EXTRA_COMPTABLE");
  for (; !q->Eof(); q->Next()) {
    const std::string c = q->FieldByName("EC_CODE").AsString();
    // Ten characters are the three of the prefix plus the seven of the suffix, so the two cannot
    // overlap. Codes are compared as text, which agrees with numeric order only while the numbers
    // have the same width: "010" is above "009", but "10" is below "9".
    if (Commence(c, "DPP") && c.size() >= 10 && c.compare(c.size() - 7, 7, "MONNAIE") == 0 && c > plusGrand) plusGrand = c;
  }
  // The three characters after the marker are the number, so "012" gives 12. No matching code, no
  // marker or a piece that is not a number leaves IndiceMax as it was.
  const size_t p = plusGrand.find(Degre);
  int32_t n = 0;
  if (p == std::string::npos || !TryStrToInt(plusGrand.substr(p + Degre.size(), 3), n)) return;
  for (auto& [cle, e] : Etats)
    if (e.TDFC == "2258") e.IndiceMax = n;
}

// ---- Message header ---------------------------------------------------------------------------------------------------------

TDateTime TGenerationTDFC::Maintenant() const { return Horloge ? Horloge() : Now(); }

std::string TGenerationTDFC::ConstruireReferenceMessage(const std::string& TypeMessage) const {
  // The time comes from Maintenant, so a clock set in Horloge drives the references as well as the
  // log rows.
  return ReferenceMessageEDI(TypeMessage, CodeDossierEnCours() + ReferenceEmetteur, Maintenant(), FDerniereReference);
}

// Tells whether a recipient type gets a given message; the letters inside the code are not looked
// up for this. "LOY;Y;D" goes to DGI but not to OGA, while "CVA;V;D" goes to both.
bool TGenerationTDFC::DestinataireConcerne(const std::string& Type, const std::string& TypeMessage,
                                           const std::string& CodeMessage) {
  if (TypeMessage == "BALANC") return Type == "OGA";
  if (Commence(CodeMessage, "CRM;R;DCM")) return Type != "ENT" && Type != "OGA";
  // For DGI and ENT the codes listed are the ones accepted, so a new message code stays out until
  // it is added here. For the remaining types the list further down works the other way round, and
  // a new code goes through by default.
  if (Type == "DGI" || Type == "ENT")
    return CommenceParUn(CodeMessage,
                         {"IDF;", "IAT;A;CM", "IPT;L;D", "IPT;T;D", "IPP;L;D", "IPP;T;D", "CVA;V;D", "LOY;Y;D"});
  return !CommenceParUn(CodeMessage, {"IPT;T;D", "IPT;L;D", "IPP;T;D", "IPP;L;D", "LOY;Y;D"});
}

std::string TGenerationTDFC::ReleaseMessage() const {
  // The release depends on two independent choices: direct sending or not, and a management centre
  // making a special sending or not.
  const bool oga = DataModuleBDDCommun().EnregCabinet().CAB_TYPE == 'O' && EnvoiSpecial();
  if (GenerationEnvoiDirect) return oga ? NumReleaseEnvoiDirectOGA : NumReleaseEnvoiDirect;
  return oga ? NumReleaseOGA : NumRelease;
}

namespace {

// The context of the next control messages: a party and the segment checked.
void Contexte(TGenerationTDFC& G, const std::string& Fiche, const std::string& Code) {
  G.DefinirZoneEnCours(Fiche, "", 0, 0, "");
  G.RegEnCours.CodeReg = Code;
}

}  // namespace

void TGenerationTDFC::EnteteCommun(int32_t NumeroMessage, int32_t& NbSegments, std::string& Sortie,
                                   const std::string& TypeMessage, const std::string& CodeMessage,
                                   const std::string& Reference) {
  if (SurTexteAttente) SurTexteAttente("Génération de l'en-tête du fichier...");
  // The count starts afresh here and the party writers only add to it. This method must therefore
  // run before them, as OuvrirMessage does.
  NbSegments = 0;
  auto ecrire = [&](const std::string& S) {
    Sortie += S;
    ++NbSegments;
  };
  std::string document, type, lettres;
  DecouperCode(CodeMessage, document, type, lettres);
  const bool balanc = TypeMessage == "BALANC";
  // The message number is padded to five digits, so 7 is written "00007".
  ecrire(SegmentUNH(Format("%.5d", NumeroMessage), TypeMessage, "D", "00B", "UN", "FD" + ReleaseMessage()));
  ecrire(balanc ? SegmentBGM(document, "71", "211", Reference, "AB") : SegmentBGM(document, "71", "211", Reference));
  // The balance gives the exchange moment to the minute (format 203) and the financial year as a
  // period (format 718), both dates run together: 1 January to 31 December 2024 becomes
  // "2024010120241231". The other messages give just the day.
  if (balanc) {
    int a = 0, m = 0, j = 0, h = 0, n = 0, s = 0, ms = 0;
    DecodeDate(DateEchange, a, m, j);
    DecodeTime(DateEchange, h, n, s, ms);
    ecrire(SegmentDTM("242", Format("%.4d%.2d%.2d%.2d%.2d", a, m, j, h, n), "203"));
    auto date = [](TDateTime D) {
      int y = 0, mo = 0, d = 0;
      DecodeDate(D, y, mo, d);
      return Format("%.4d%.2d%.2d", y, mo, d);
    };
    ecrire(SegmentDTM("452", date(DebutExercice()) + date(FinExercice()), "718"));
  } else {
    ecrire(SegmentDTM("242", "102", std::floor(DateEchange)));
  }
  ecrire(SegmentRFF("AUM", NomEditeur));
  const char typeCabinet = DataModuleBDDCommun().EnregCabinet().CAB_TYPE;
  // In a direct sending the first recipient letter decides: 'O' takes PEDOGA, anything else or an
  // empty list takes PEDDGI. Otherwise the type of firm decides, and a type 'O' firm counts as a
  // centre only for a special sending. The same record supplies the version and the approval
  // number, so the two stay matched.
  const TVersionLogicielTDFC& v =
      GenerationEnvoiDirect ? (!ListeTypeDest.empty() && ListeTypeDest[0] == 'O' ? PEDOGA : PEDDGI)
                            : (typeCabinet == 'O' && EnvoiSpecial() ? OGAPED : typeCabinet == 'E' ? ENTPED : TDTPED);
  ecrire(SegmentRFFAUN(NomLogiciel, v.Version));
  ecrire(SegmentRFF("AUO", v.Agrement));
  if (balanc) ecrire(SegmentCUX("7", "EUR", "5", "7", "EUR", "7"));
}

void TGenerationTDFC::EcrireDeclarant(int32_t& NbSegments, std::string& Sortie, const std::string& CodeMessage,
                                      bool NafAvecValeur) {
  const TDossierEDI d = LireDossierEDI();
  // Without a dossier record nothing is written and the segment count does not move.
  if (!d.Trouve) return;
  Contexte(*this, "Fiche dossier", "NAD/DT");
  // A company is named by RS alone, a person by RS and first name. The outer trim removes the
  // space left when either is empty.
  const std::string nom = d.Morale ? Trim(d.RS) : Trim(Trim(d.RS) + " " + Trim(d.Prenom));
  Sortie += SegmentNAD("DT", d.Siren, "100", "107", "", nom, "", "", "", "", Trim(d.NumVoie + " " + d.NatVoie), d.Cplt,
                       d.Hameau, d.Bureau, d.Postal, PaysEDI(d.Pays));
  ++NbSegments;
  std::string document, type, lettres;
  DecouperCode(CodeMessage, document, type, lettres);
  // The fiscal reference follows the message: CVA and LOY have their own. For a group head under
  // "IS" the stored TDFCTETE obligation is used, and failing that the reference is derived by
  // inserting GROUPE: "IS1" becomes "ISGROUPE1".
  std::string reference = RefFiscale;
  if (document == "CVA") reference = RefFiscaleCVAE;
  else if (document == "LOY") reference = RefFiscaleCFE;
  else if (type == "T" && Commence(RefFiscale, "IS")) {
    reference = LireReferenceObligationFiscale("TDFCTETE");
    if (reference.empty()) reference = "ISGROUPE" + RefFiscale.substr(2);
  }
  // Qualifier ACD of the standard: additional reference number.
  Sortie += SegmentRFF("ACD", reference);
  ++NbSegments;
  // The checks follow the writing and stop nothing: each one records its error, and the segments
  // stay in the output.
  if (Trim(d.NumVoie + d.NatVoie + d.Cplt + d.Hameau).empty())
    AjouterErreurEDI("", "L'adresse de la société déclarant n'est pas renseignée.", tmErreur);
  // A full SIREN has nine digits; only then is the NIC appended and the 14-digit SIRET verified. A
  // shorter one is reported as incomplete, without a second message about the key.
  if (d.Siren.size() > 8) {
    if (!ControlerSIRET(d.Siren + d.Nic))
      AjouterErreurEDI(d.Siren + d.Nic, "Le numéro de SIRET de la société déclarante est incorrect.", tmErreur);
  } else {
    AjouterErreurEDI(d.Siren, "Le numéro de SIREN de la société déclarante est incomplet.", tmErreur);
  }
  if (nom.empty()) AjouterErreurEDI("", "La raison sociale de la société déclarante n'est pas renseignée.", tmErreur);
  if (Trim(d.Postal).empty())
    AjouterErreurEDI("", "Le code postal de la société déclarante n'est pas renseigné.", tmErreur);
  if (Trim(d.Bureau).empty())
    AjouterErreurEDI("", "Le bureau distributeur de la société déclarante n'est pas renseigné.", tmErreur);
  // An empty code and a code that is not five characters long give different errors. NafAvecValeur
  // decides whether the second one quotes the value: the ordinary header asks for it, the direct
  // one does not.
  if (Trim(d.Naf).empty())
    AjouterErreurEDI("", "Le Code NAF de la société déclarante n'est pas renseigné.", tmErreur);
  else if (d.Naf.size() != 5)
    AjouterErreurEDI(NafAvecValeur ? d.Naf : std::string(), "Le code NAF de la société déclarante est incorrect.",
                     tmErreur);
}

void TGenerationTDFC::EcrireDeclarationInitiale(int32_t& NbSegments, std::string& Sortie,
                                                const std::string& CodeMessage, const std::string& Reference) {
  // Finds the number of the declaration this message refers back to. An attestation takes the
  // number entered, even if empty. A repeat sending looks up the first one in the log, and a first
  // sending refers to itself.
  std::string initiale;
  if (CheckBoxAttestationOG) {
    initiale = EditNumOrigDeclFiscale;
  } else if (!CheckBoxPremEnvoi) {
    // Looks for first sendings of the same declaration type that were real: 'R' leaves out the
    // trials, which PreparerJournal records as "T". The newest comes first and only that row is
    // read.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMPTA",
        Format("SELECT GET_NUM FROM GEN_EDI_TDFC WHERE CAB_CODE = %s AND DOS_CODE = %s AND GET_PREM_ENVOI = %s AND "
               "GET_TYPE_ENVOI = 'R' AND GET_TYPE_DECL = %s AND GET_TYPE_EDI = 'F' ORDER BY GET_DATE DESC, "
               "GET_HEURE DESC",
               Litteraux().Texte(CodeCabinetEnCours()), Litteraux().Texte(CodeDossierEnCours()),
               Litteraux().Booleen(true), Litteraux().Texte(TypeDeclaration(CodeMessage))));
    if (!q->Eof()) initiale = q->FieldByName("GET_NUM").AsString();
  }
  // Also covers a repeat sending for which the log holds no earlier row.
  if (!CheckBoxAttestationOG && initiale.empty()) initiale = Reference;
  // The reference is cut to 35 characters.
  Sortie += SegmentRFF("AWR", initiale.substr(0, 35));
  ++NbSegments;
}

void TGenerationTDFC::PreparerJournal(TLigneJournalEDI& Ligne, const std::string& CodeMessage,
                                      const std::string& Reference, bool Direct) const {
  std::string document, type, lettres;
  DecouperCode(CodeMessage, document, type, lettres);
  // The moment is taken once so that date and time agree even around midnight. The whole part is
  // the day and the fraction the time: 45000.75 splits into day 45000 and 0.75, which is 18:00.
  const TDateTime t = Maintenant();
  Ligne = TLigneJournalEDI();
  Ligne.GET_NUM = Reference;
  Ligne.GET_MILLESIME = Millesime;
  // Types V and Y are those of the CVA and LOY codes, so the row carries the same reference as the
  // declarant's segment for these two.
  Ligne.GET_ROF = type == "V" ? RefFiscaleCVAE : type == "Y" ? RefFiscaleCFE : RefFiscale;
  Ligne.GET_DATE = std::floor(t);
  Ligne.GET_HEURE = t - std::floor(t);
  Ligne.CAB_CODE = CodeCabinetEnCours();
  Ligne.DOS_CODE = CodeDossierEnCours();
  // Trailing separators are removed, but one character is kept so that a root "/" does not become
  // empty.
  std::string dossier = EditCheminCreation;
  while (dossier.size() > 1 && (dossier.back() == '/' || dossier.back() == '\\')) dossier.pop_back();
  Ligne.GET_FICHIER = dal::Joindre(dossier, std::filesystem::path(CheminFichier).filename().string());
  Ligne.GET_TYPE_ENVOI = CheckBoxESSAI ? "T" : "R";
  Ligne.GET_TYPE_DECL = type;
  Ligne.GET_PREM_ENVOI = CheckBoxPremEnvoi;
  Ligne.GET_TYPE_EDI = "F";
  // Marks the row as waiting for the centre's attestation. This is the one place where Direct
  // matters: a direct sending sets the mark for the IDF document alone.
  if (type == "N" && AttestationOGVisible && RadioGroupAttestationOG == 1 && (!Direct || document == "IDF"))
    Ligne.GET_ATTESTATION_OG = "#ATTENTE_ATTESTATION_OG";
  Ligne.GET_PERIODE = FinExercice();
  Ligne.GET_COL_CODE = CodeCollaborateur();
}

// The row comes in by value, so each recipient gets its own identity without altering the row the
// caller reuses for the next one.
void TGenerationTDFC::EnregistrerEnvoiDestinataire(TLigneJournalEDI Ligne, const std::string& Identite) const {
  // Nothing more is logged once CtrlEDI holds anything. The test is made at each call, so rows
  // inserted earlier in the run remain.
  if (!CtrlEDI.empty()) return;
  Ligne.GET_IDENT_DEST = Identite;
  InsererLigneJournalEDI(Ligne, "DB_C_COMPTA");
}

namespace {

// The checks of the firm as a sender: address, SIRET (incomplete below Longueur characters), name, postcode,
// town.
void ControlerCabinet(TGenerationTDFC& G, const TEnregCabinet& C, size_t Longueur) {
  const std::string siret = C.CAB_SIREN + C.CAB_NIC;
  // The parts are joined merely to see whether there is any text: one filled part is enough for
  // the address to count as given.
  if (Trim(C.CAB_NUM_VOIE + C.CAB_NAT_VOIE + C.CAB_CPLT + C.CAB_HAMEAU).empty())
    G.AjouterErreurEDI("", "L'adresse du cabinet émetteur n'est pas renseignée.", tmErreur);
  if (siret.size() >= Longueur) {
    if (!ControlerSIRET(siret)) G.AjouterErreurEDI(siret, "Le numéro de SIRET du cabinet émetteur est incorrect.", tmErreur);
  } else {
    G.AjouterErreurEDI(siret, "Le numéro de SIRET du cabinet émetteur est incomplet.", tmErreur);
  }
  if (Trim(C.CAB_RS).empty()) G.AjouterErreurEDI("", "La raison sociale du cabinet émetteur n'est pas renseignée.", tmErreur);
  if (Trim(C.CAB_POSTAL).empty()) G.AjouterErreurEDI("", "Le code postal du cabinet émetteur n'est pas renseigné.", tmErreur);
  if (Trim(C.CAB_BUREAU).empty())
    G.AjouterErreurEDI("", "Le bureau distributeur du cabinet émetteur n'est pas renseigné.", tmErreur);
}

std::string RueCabinet(const TEnregCabinet& C) { return Trim(C.CAB_NUM_VOIE + " " + C.CAB_NAT_VOIE); }

// The checks of a recipient other than the tax administration and a bank, the kind in each text.
void ControlerDestinataire(TGenerationTDFC& G, const TDestinataireTDFC& D) {
  const std::string& k = D.DEST_TYPE;
  const std::string siret = D.DEST_SIREN + D.DEST_NIC;
  if (Trim(D.DEST_NUM_VOIE + D.DEST_NOM_VOIE + D.DEST_CPLT).empty())
    G.AjouterErreurEDI("", "L'adresse du destinataire EDI " + k + " n'est pas renseignée.", tmErreur);
  if (siret.size() < 14) G.AjouterErreurEDI(siret, "Le numéro SIRET du destinataire EDI " + k + " est incomplet.", tmErreur);
  else if (!ControlerSIRET(siret))
    G.AjouterErreurEDI(siret, "Le numéro SIRET du destinataire EDI " + k + " est incorrect.", tmErreur);
  if (Trim(D.DEST_CP).empty())
    G.AjouterErreurEDI("", "Le code postal du destinataire EDI " + k + " n'est pas renseigné.", tmErreur);
  if (Trim(D.DEST_LIB).empty())
    G.AjouterErreurEDI("", "La raison sociale du destinataire EDI " + k + " n'est pas renseignée.", tmErreur);
  if (Trim(D.DEST_VILLE).empty())
    G.AjouterErreurEDI("", "Le bureau distributeur du destinataire EDI " + k + " n'est pas renseigné.", tmErreur);
}

// The membership reference at a management centre, checked.
void EcrireAdherent(TGenerationTDFC& G, int32_t& NbSegments, std::string& Sortie, const std::string& Code) {
  const std::string adherent = ParametreDossier("PAR_NUMADH");
  // The segment is written even when the number is empty; the error recorded afterwards is what
  // tells the user. An RFF belongs to the NAD before it, so this call must follow the recipient's
  // NAD with no other party in between.
  Sortie += SegmentRFF("ACD", adherent);
  ++NbSegments;
  if (!adherent.empty()) return;
  Contexte(G, "Destinataire", Code);
  G.AjouterErreurEDI("", "Le numéro d'adhérent au destinataire EDI OGA n'est pas renseigné.", tmErreur,
                     "(A renseigner au niveau du paramétrage du dossier).");
}

}  // namespace

// The opening shared by both header writers. It returns the log row without a recipient, for the
// caller to complete and insert.
TLigneJournalEDI TGenerationTDFC::OuvrirMessage(int32_t NumeroMessage, int32_t& NbSegments, std::string& Sortie,
                                                const std::string& TypeMessage, const std::string& CodeMessage,
                                                bool Direct) {
  DefinirZoneEnCours("Fiche cabinet", "", 0, 0, "");
  // Built once and used for the header, the initial declaration, ListeNumOrig and the log row,
  // which must all carry the same number.
  const std::string reference = ConstruireReferenceMessage(TypeMessage);
  EnteteCommun(NumeroMessage, NbSegments, Sortie, TypeMessage, CodeMessage, reference);
  // In a direct sending the caller writes these two itself, and leaves them out when the recipient
  // is the tax administration.
  if (!Direct) {
    EcrireDeclarant(NbSegments, Sortie, CodeMessage, true);
    EcrireDeclarationInitiale(NbSegments, Sortie, CodeMessage, reference);
  }
  ListeNumOrig.push_back(reference);
  TLigneJournalEDI ligne;
  PreparerJournal(ligne, CodeMessage, reference, Direct);
  // Keeps the number of a first, real sending of the ordinary declaration; trials and repeats
  // leave the previous value in place.
  if (TypeDeclaration(CodeMessage) == "N" && !CheckBoxESSAI && CheckBoxPremEnvoi) NumOrigineDeclFiscAttOg = reference;
  return ligne;
}

void TGenerationTDFC::GenererEnteteMessage(int32_t NumeroMessage, int32_t& NbSegments, std::string& Sortie,
                                           const std::string& TypeMessage, const std::string& CodeMessage) {
  const TLigneJournalEDI ligne = OuvrirMessage(NumeroMessage, NbSegments, Sortie, TypeMessage, CodeMessage, false);
  auto ecrire = [&](const std::string& S) {
    Sortie += S;
    ++NbSegments;
  };
  const TEnregCabinet& c = DataModuleBDDCommun().EnregCabinet();
  const std::string siret = c.CAB_SIREN + c.CAB_NIC, rue = RueCabinet(c), pays = PaysEDI(c.CAB_PAYS);
  const std::string repertoire = NomRepertoireDossier(CodeCabinetEnCours(), CodeDossierEnCours());
  Contexte(*this, "Fiche cabinet", "NAD/MS");
  // The firm appears twice, as FR and as MS, unless a special sending applies. A firm of type C
  // that sends a mission report or a conformity examination takes this branch too, even in a
  // special sending.
  if ((c.CAB_TYPE == 'C' && (CheckBoxCRMOGA || CheckBoxCRMECF)) || !EnvoiSpecial()) {
    const char* nomEDI = c.CAB_TYPE == 'E' ? "ENT_EDI_TDFC" : c.CAB_TYPE == 'C' ? "CEC_EDI_TDFC" : "ATD_EDI_TDFC";
    ecrire(SegmentNAD("FR", siret, "100", "107", "", nomEDI, c.CAB_RS, "", "", "3", rue, c.CAB_CPLT, c.CAB_HAMEAU,
                      c.CAB_BUREAU, c.CAB_POSTAL, pays));
    // Attached by its position to the FR party just written; in the other branch it follows MS,
    // the only sender there.
    ecrire(SegmentRFF("ACD", repertoire));
    ecrire(SegmentNAD("MS", siret, "100", "107", "", c.CAB_RS, "", "", "", "", rue, c.CAB_CPLT, c.CAB_HAMEAU,
                      c.CAB_BUREAU, c.CAB_POSTAL, pays));
    ControlerCabinet(*this, c, 14);
  } else {
    // A management centre's attestation or report: no checks of the sender.
    ecrire(SegmentNAD("MS", siret, "100", "107", "", "OGA_EDI_TDFC", c.CAB_RS, "", "", "", rue, c.CAB_CPLT,
                      c.CAB_HAMEAU, c.CAB_BUREAU, c.CAB_POSTAL, pays));
    ecrire(SegmentRFF("ACD", repertoire));
  }

  const TPartenaireEDI p = LirePartenaire();
  Contexte(*this, "Gestion PED", "NAD_MR");
  ecrire(SegmentNAD("MR", p.Relais, "100", "268", "", Trim(p.Juridique + " " + p.RS), "", "", "", "",
                    Trim(p.NumVoie + " " + p.NatVoie), p.Cplt, p.Commune, p.Bureau, p.Postal, ""));
  if (Trim(p.NumVoie + p.NatVoie + p.Cplt).empty())
    AjouterErreurEDI("", "L'adresse du partenaire EDI n'est pas renseignée.", tmErreur);
  int32_t relais = 0;
  // The two tests are independent: "12345" fails on length alone, "12A4567" on the digits alone,
  // and an empty number on both. The parsed value itself is not used.
  if (p.Relais.size() != 7) AjouterErreurEDI(p.Relais, "Le numéro de relais du partenaire EDI est incorrect.", tmErreur);
  if (!TryStrToInt(p.Relais, relais))
    AjouterErreurEDI(p.Relais, "Le numéro de relais du partenaire EDI doit être de type numérique.", tmErreur);
  if (Trim(p.RS).empty()) AjouterErreurEDI("", "La raison sociale du partenaire EDI n'est pas renseignée.", tmErreur);
  if (Trim(p.Postal).empty()) AjouterErreurEDI("", "Le code postal du partenaire EDI n'est pas renseigné.", tmErreur);
  if (Trim(p.Bureau).empty())
    AjouterErreurEDI("", "Le bureau distributeur du partenaire EDI n'est pas renseigné.", tmErreur);

  // Each chosen recipient concerned by the message gets one HP party and its own log row. The row
  // is inserted before that recipient's checks run.
  for (const TDestinataireTDFC& d : Destinataires) {
    if (!d.Choisi || !DestinataireConcerne(d.DEST_TYPE, TypeMessage, CodeMessage)) continue;
    Contexte(*this, "Destinataire", "NAD/HP");
    if (d.DEST_TYPE == "DGI") {
      ecrire(SegmentNAD("HP", "", "", "", "", "DGI_EDI_TDFC", "", "", "", "3", "", "", "", "", "", ""));
      EnregistrerEnvoiDestinataire(ligne, "DGI");
    } else if (d.DEST_TYPE == "BQE") {
      // A bank is identified by its five-character bank code instead of a SIRET, and its log
      // identity is that code after "BQE/".
      ecrire(SegmentNAD("HP", d.DEST_CODE_BANQUE, "25", "211", "", "BQE_EDI_TDFC", d.DEST_LIB, "", "", "3", "", "", "",
                        "", "", ""));
      EnregistrerEnvoiDestinataire(ligne, "BQE/" + d.DEST_CODE_BANQUE);
      if (d.DEST_CODE_BANQUE.size() != 5)
        AjouterErreurEDI(d.DEST_CODE_BANQUE, "Le code banque du destinataire EDI banque est incorrect.", tmErreur);
      if (Trim(d.DEST_LIB).empty())
        AjouterErreurEDI("", "La raison sociale du destinataire EDI banque n'est pas renseignée.", tmErreur);
    } else {
      const std::string siretDest = d.DEST_SIREN + d.DEST_NIC;
      ecrire(SegmentNAD("HP", siretDest, "100", "107", "", d.DEST_TYPE + "_EDI_TDFC", d.DEST_LIB, "", "", "3",
                        Trim(d.DEST_NUM_VOIE + d.DEST_NOM_VOIE), d.DEST_CPLT, "", d.DEST_VILLE, d.DEST_CP, ""));
      EnregistrerEnvoiDestinataire(ligne, d.DEST_TYPE + "/" + siretDest);
      ControlerDestinataire(*this, d);
      if (d.DEST_TYPE == "OGA") EcrireAdherent(*this, NbSegments, Sortie, "NAD/HP/RFF/ACD");
    }
  }
}

void TGenerationTDFC::GenererEnteteMessageDirect(int32_t NumeroMessage, int32_t& NbSegments, std::string& Sortie,
                                                 const std::string& TypeMessage, const std::string& CodeMessage) {
  // Two layouts follow, chosen by the first recipient letter. For 'D' there are just the sender
  // and the tax administration; for any other letter, or none, the declarant and the initial
  // declaration come first and a chosen recipient closes the header.
  const TLigneJournalEDI ligne = OuvrirMessage(NumeroMessage, NbSegments, Sortie, TypeMessage, CodeMessage, true);
  const TEnregCabinet& c = DataModuleBDDCommun().EnregCabinet();
  const std::string siret = c.CAB_SIREN + c.CAB_NIC, rue = RueCabinet(c), pays = PaysEDI(c.CAB_PAYS);
  const std::string repertoire = NomRepertoireDossier(CodeCabinetEnCours(), CodeDossierEnCours());
  auto ecrire = [&](const std::string& S) {
    Sortie += S;
    ++NbSegments;
  };
  auto agrementManquant = [&] {
    if (Trim(NumeroAgrementDGIDuCabinet).empty())
      AjouterErreurEDI("", "Le numéro d'agrément DGI du cabinet émetteur n'a pas été renseigné.", tmErreur);
  };

  if (!ListeTypeDest.empty() && ListeTypeDest[0] == 'D') {
    Contexte(*this, "Fiche cabinet", "NAD/MS");
    ecrire(SegmentNAD("MS", NumeroAgrementDGIDuCabinet, "100", "268", "", c.CAB_RS, "", "", "", "", rue, c.CAB_CPLT,
                      c.CAB_HAMEAU, c.CAB_BUREAU, c.CAB_POSTAL, pays));
    agrementManquant();
    ControlerCabinet(*this, c, 14);
    ecrire(SegmentNAD("MR", "", "", "", "", "DGI_EDI_TDFC", "", "", "", "", "", "", "", "", "", ""));
    // The identity has a slash here, while GenererEnteteMessage logs plain "DGI"; anything that
    // reads the log by identity meets both forms.
    EnregistrerEnvoiDestinataire(ligne, "DGI/");
    return;
  }

  EcrireDeclarant(NbSegments, Sortie, CodeMessage, false);
  // GET_NUM holds the reference made by OuvrirMessage. Building a new one here would break the
  // link between the header and the log.
  EcrireDeclarationInitiale(NbSegments, Sortie, CodeMessage, ligne.GET_NUM);
  Contexte(*this, "Fiche cabinet", "NAD/MS");
  // A declaration names the firm by its approval number as MS and again by SIRET as FR, with
  // checks. An attestation or mission report names the centre once, by SIRET, and is not checked.
  if (!CheckBoxAttestationOG && !CheckBoxCRMOGA) {
    ecrire(SegmentNAD("MS", NumeroAgrementDGIDuCabinet, "100", "268", "", c.CAB_RS, "", "", "", "", rue, c.CAB_CPLT,
                      c.CAB_HAMEAU, c.CAB_BUREAU, c.CAB_POSTAL, pays));
    agrementManquant();
    ecrire(SegmentRFF("CU", CodeDossierEnCours()));
    Contexte(*this, "Fiche cabinet", "NAD/FR");
    ecrire(SegmentNAD("FR", siret, "100", "107", "", "CEC_EDI_TDFC", c.CAB_RS, "", "", "3", rue, c.CAB_CPLT,
                      c.CAB_HAMEAU, c.CAB_BUREAU, c.CAB_POSTAL, pays));
    ControlerCabinet(*this, c, 14);
  } else {
    ecrire(SegmentNAD("MS", siret, "100", "107", "", "OGA_EDI_TDFC", c.CAB_RS, "", "", "", rue, c.CAB_CPLT,
                      c.CAB_HAMEAU, c.CAB_BUREAU, c.CAB_POSTAL, pays));
    ecrire(SegmentRFF("ACD", repertoire));
  }
  // Takes the first chosen recipient only, without asking DestinataireConcerne. If none is chosen,
  // the header ends without an MR party and no row is logged.
  const auto d = std::find_if(Destinataires.begin(), Destinataires.end(), [](const auto& x) { return x.Choisi; });
  if (d == Destinataires.end()) return;
  Contexte(*this, "Destinataire", "NAD/MR");
  const std::string siretDest = d->DEST_SIREN + d->DEST_NIC;
  ecrire(SegmentNAD("MR", siretDest, "100", "107", "", d->DEST_LIB, "", "", "", "",
                    Trim(d->DEST_NUM_VOIE + " " + d->DEST_NOM_VOIE), d->DEST_CPLT, "", d->DEST_VILLE, d->DEST_CP, ""));
  // The identity starts with "OGA/" whatever the type of the recipient; the membership reference
  // below does depend on the type.
  EnregistrerEnvoiDestinataire(ligne, "OGA/" + siretDest);
  ControlerDestinataire(*this, *d);
  if (d->DEST_TYPE == "OGA") EcrireAdherent(*this, NbSegments, Sortie, "NAD/MR/RFF/ACD");
}

// ---- AUTACK and securing ------------------------------------------------------------------------------------------------

void TGenerationTDFC::GenererAUTACK(int32_t& NbSegments, std::string& Sortie) const {
  // Builds the whole group from UNG to UNE. Date, time, release, accreditation and signature stay
  // as £$...$£ markers that this method does not fill in, so their spelling must match whatever
  // replaces them.
  NbSegments = 0;
  auto ecrire = [&](const std::string& S) {
    Sortie += S;
    ++NbSegments;
  };
  // A trial is marked DF4 and a real sending DF1.
  ecrire(SegmentUNG("AUTACK", CheckBoxESSAI ? "DF4" : "DF1", "ZZ1", "EDI_TDFC", "", "£$DATE$£", "£$HEURE$£", "1", "4",
                    "1", "FA£$RELEASE$£"));
  ecrire(SegmentUNH("00001", "AUTACK", "4", "1", "UN", "FA£$RELEASE$£"));
  ecrire(SegmentUSH("1", "1", "3", "1", "2", "2"));
  ecrire(SegmentUSC("ZZ1", "2"));
  ecrire(SegmentUSR("1", "£$ACCRED$£"));
  ecrire(SegmentUSB("1", NumeroAgrementDGIDuCabinet, "ZZ1", "DGI_EDI_TDFC"));
  ecrire(SegmentUSX("2"));
  ecrire(SegmentUSY("1", "1", "£$SIGNATURE$£"));
  ecrire(SegmentUST("1"));
  // UNT must count the segments from UNH to UNT inclusive. The argument is evaluated before ecrire
  // adds one: nine segments are counted so far, with UNG but without UNT, and UNH to UNT is nine
  // as well. Another segment outside the message, before UNH, would upset this balance.
  ecrire(SegmentUNT(NbSegments, "00001"));
  ecrire(SegmentUNE(1, "1"));
}

// A static member shared by all instances: assigning another function changes how every later
// SecuriserFichier starts its program.
std::function<void(const std::vector<std::string>&)> TGenerationTDFC::LancerProgramme =
    [](const std::vector<std::string>& Arguments) { KELExecuter::ExecWin(Arguments, true, true); };

void TGenerationTDFC::SecuriserFichier(const std::string& Fichier) {
  const std::string programme = dal::Joindre(ParametrageCommun().RepProgramme, ProgrammeSecurisation);
  // A missing program raises an exception before anything is launched.
  if (!KELFichier::Existe(programme)) throw EKELExecuter(Format("Programme \"%s\" non trouvé !", programme));
  // The program path is itself the first element of the list, followed by the file and the firm.
  // The connection argument is added only when there is one, so the program does not receive an
  // empty argument.
  std::vector<std::string> arguments = {programme, "/NOM_FICHIER=" + Fichier, "/CABINET=" + CodeCabinetEnCours()};
  const std::string connexion = ParametreConnexionLancement(CodeDossierEnCours());
  if (!connexion.empty()) arguments.push_back(connexion);
  LancerProgramme(arguments);
}

}  // namespace kel
