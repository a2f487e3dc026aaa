// The writer of one tax-package interchange file: the envelope of its route, the functional groups of its
// INFENT and BALANC messages, each message's header, identification form, states and trailer.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/OutilsTDFC.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

using namespace tdfc;

namespace {

// Keeps the text only if it reads as an integer: " 12 " gives "12", "A1" gives an empty text.
// RelaisPartenaire needs this because it puts the code unquoted into its SQL.
std::string Numero(const std::string& Texte) {
  int32_t n = 0;
  return TryStrToInt(Trim(Texte), n) ? Trim(Texte) : std::string();
}

// Goes from the dossier's transfer partner to that partner's relay number. A missing row or a
// partner code that is not a number gives an empty text.
std::string RelaisPartenaire() {
  std::unique_ptr<TKELQuery> p = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_INFO_TRANS FROM PARAMETRE");
  const std::string code = p->Eof() ? std::string() : Numero(p->FieldByName("PAR_INFO_TRANS").AsString());
  if (code.empty()) return std::string();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT TEDI_NUM_RELAIS FROM TRANSFERT_EDILIASSE WHERE TEDI_CODE = " + code);
  return q->Eof() ? std::string() : q->FieldByName("TEDI_NUM_RELAIS").AsString();
}

// The group forms of a head's message, in writing order: pseudo-state key and form.
const std::pair<const char*, const char*> FormesGroupe[] = {
    {"T2058ER", "2058ER"}, {"T2058ES", "2058ES"},     {"T2058PAP", "2058PAP"},   {"T2029F", "2029F"},
    {"T2069AM", "2069A"},  {"T2069A1MP", "2069A1"},   {"T2069A2MP", "2069A2"},   {"T2069RCI", "2069RCI"},
    {"T2260M", "2260"},    {"T2066M", "2066"},        {"T2079ARTM", "2079ART"}, {"T2069DM", "2069D"}};

}  // namespace

// Builds UNA and UNB for one of three routes: direct to the DGI, direct to an OGA, or through the
// partner's relay. Missing identifiers are recorded as errors, but the header is still returned.
std::string TGenerationTDFC::GenererEnteteEchange(const std::string& Reference) {
  DefinirZoneEnCours("Fiche cabinet", "", 0, 0, "");
  const TEnregCabinet& c = DataModuleBDDCommun().EnregCabinet();
  const std::string test = CheckBoxESSAI ? "1" : "";
  // The envelope names one recipient, the first one chosen. With none chosen a default record
  // stands in for it.
  const auto d = std::find_if(Destinataires.begin(), Destinataires.end(), [](const auto& x) { return x.Choisi; });
  const TDestinataireTDFC dest = d == Destinataires.end() ? TDestinataireTDFC() : *d;
  std::string emetteur, qualifiant, routage, destinataire, qualifiantDest, accord;
  // The kinds' letters are sorted, so an "O" in first place means no DGI among them: "DO" takes
  // the DGI route, "O" the OGA route.
  if (GenerationEnvoiDirect && (ListeTypeDest.empty() || ListeTypeDest[0] != 'O')) {
    emetteur = NumeroAgrementDGIDuCabinet;
    qualifiant = "146";
    // The alias is right-aligned on eight characters behind the support code: "ABC" is preceded by
    // five spaces.
    routage = Trim(dest.DEST_SUPPORT_ENVOI + Format("%8s", AliasEmetteur));
    destinataire = "DGI_EDI_TDFC";
    accord = "PED-DGI-IN-TD" + NumReleaseEnvoiDirect;
    if (Trim(AliasEmetteur).empty())
      AjouterErreurEDI("", "Le numéro de l'alias des paramètres cabinet n'est pas renseigné.", tmErreur);
  } else if (GenerationEnvoiDirect) {
    emetteur = NumeroAgrementDGIDuCabinet;
    qualifiant = "146";
    routage = "I";
    destinataire = dest.DEST_SIREN + dest.DEST_NIC;
    qualifiantDest = "5";
    accord = "PED-OGA-IN-TD" + NumReleaseEnvoiDirectOGA;
    if (Trim(destinataire).empty())
      AjouterErreurEDI("", "Le numéro d'identification du destinataire OGA \"" + dest.DEST_TYPE + "\" n'est pas renseigné.",
                       tmErreur);
  } else {
    emetteur = c.CAB_SIREN + c.CAB_NIC;
    qualifiant = "5";
    routage = "I";
    destinataire = RelaisPartenaire();
    qualifiantDest = "146";
    if (c.CAB_TYPE == 'E') accord = "ENT-PED-IN-TD" + NumRelease;
    else if (c.CAB_TYPE == 'O' && EnvoiSpecial()) accord = "OGA-PED-IN-TD" + NumReleaseOGA;
    else accord = "TDT-PED-IN-TD" + NumRelease;
  }
  // The reference is cut to 14 characters here and again in the UNZ of GenererFichierEDITDFC. Both
  // cuts must agree, since EDIFACT requires the same reference in the two segments.
  return SegmentUNA() + SegmentUNB("UNOL", "3", emetteur, qualifiant, routage, destinataire, qualifiantDest, DateEchange,
                                   DateEchange, Reference.substr(0, 14), accord, test);
}

// Opens a functional group with the names and release of the route chosen by GenererEnteteEchange,
// so the conditions in the two methods must stay alike.
std::string TGenerationTDFC::GenererEnteteGroupe(const std::string& TypeMessage, int32_t NumeroGroupe) const {
  const bool oga = !ListeTypeDest.empty() && ListeTypeDest[0] == 'O';
  const std::string signe = CertificationSignee ? "NON_SECURISE_SIGNE" : "NON_SECURISE_NON_SIGNE";
  if (GenerationEnvoiDirect && !oga)
    return SegmentUNG(TypeMessage, CheckBoxESSAI ? "DF4" : "DF1", "146", "EDI_TDFC", "", DateEchange, DateEchange, "2",
                      "D", "00B", "FD" + NumReleaseEnvoiDirect);
  const std::string groupe = std::to_string(NumeroGroupe);
  if (GenerationEnvoiDirect)
    return SegmentUNG(TypeMessage, signe, "", "OGA", "", DateEchange, DateEchange, groupe, "D", "00B",
                      "FD" + NumReleaseEnvoiDirectOGA);
  const bool releaseOGA = DataModuleBDDCommun().EnregCabinet().CAB_TYPE == 'O' && EnvoiSpecial();
  return SegmentUNG(TypeMessage, signe, "", "MULTI_DISTRIBUTION", "", DateEchange, DateEchange, groupe, "D", "00B",
                    "FD" + (releaseOGA ? NumReleaseOGA : NumRelease));
}

// Writes the states that SeparerEtatsLibres set apart: computed details, detail files, free
// annexes and, before 2013, the OGA balance. A failed state clears Ok but the following ones are
// still written.
void TGenerationTDFC::EcrireEtatsLibres(TListeEtats& Libres, std::string& Corps, int32_t& NbZones,
                                        int32_t& NbSegments) {
  // The annex number is -1 when no ANNEXLIB01 state is present, and then stays so unless OG04 sets
  // it to 0. Otherwise it starts at 1 and this loop raises it after each annex other than OG04.
  int32_t annexe = std::any_of(Libres.begin(), Libres.end(), [](const auto& x) { return x.second.TDFC == "ANNEXLIB01"; })
                       ? 1
                       : -1;
  // Each writer may rebuild the transmitted list: the free states are visited from a copy.
  const TListeEtats libres = Libres;
  for (const auto& [cle, e] : libres) {
    DefinirZoneEnCours(e.CodeEtat, e.LibelleEtat, 0, 0, "");
    std::string s;
    const std::string vre = UpperCase(Trim(e.Vre.substr(0, e.Vre.find(';'))));
    if (e.EtatDetailNonModif) {
      if (!GenererEtatDetail(e.CodeEtat, e.TDFC, s, NbSegments, NbZones)) Ok = false;
    } else if (e.EtatDetailModif) {
      // "X-1.VRE" becomes "X-1", to which RechercherFichierDetail adds the ".DET" ending.
      const std::string nom = vre.size() > 4 && vre.compare(vre.size() - 4, 4, ".VRE") == 0 ? vre.substr(0, vre.size() - 4) : vre;
      GenererEtatDetailModifiable(RechercherFichierDetail(nom), e.TDFC, s, nullptr, NbSegments, NbZones, 0);
    } else {
      const char* annexeLibre = nullptr;
      for (const char* a : {"CAZZ", "OG04", "ANNEXLIB00", "AGB_RMC", "BIC_RMC_1", "BIC_RMC_2"})
        if (Commence(vre, a)) {
          annexeLibre = a;
          break;
        }
      if (annexeLibre) {
        const bool og04 = std::string(annexeLibre) == "OG04";
        if (og04) annexe = 0;
        GenererAnnexeLibre(NbZones, NbSegments, s, annexeLibre, annexe);
        if (!og04 && annexe >= 0) ++annexe;
      } else if (Millesime < 2013 && Commence(UpperCase(e.TDFC), "*TIQREDITIONBAL")) {
        GenererBalanceOGA(NbZones, NbSegments, s);
      }
    }
    Corps += s;
  }
}

// Writes one message, from header to UNT, choosing its content by the message code. The caller has
// already counted the message in NbMessages. The counter and group arguments are shared with the
// caller, which closes the last group from them.
void TGenerationTDFC::EcrireMessageDeclarations(std::string& Corps, int32_t& NbMessages, int32_t& NumeroGroupe,
                                                bool& GroupeOuvert, const std::string& Code) {
  int32_t seq = 0, nbSegments = 0;
  auto entete = [&](const std::string& Type) {
    if (GenerationEnvoiDirect) GenererEnteteMessageDirect(NbMessages, nbSegments, Corps, Type, Code);
    else GenererEnteteMessage(NbMessages, nbSegments, Corps, Type, Code);
  };
  auto contenu = [&] {
    std::string s;
    if (!GenererContenuEtats(seq, nbSegments, s)) Ok = false;
    Corps += s;
  };
  auto fiche = [&](const std::string& Groupe, bool CFE = false, bool CVAE = false) {
    std::string s;
    GenererFicheIdentification(seq, NbMessages, s, CFE, CVAE, Groupe, nbSegments);
    Corps += s;
  };
  // Used after a group head's message: the current dossier is opened again and its engine rebuilt
  // before the next message.
  auto rouvrir = [&] {
    OuvrirDossierEDI(CodeDossierEnCours());
    CreerGenerationES(false);
  };
  // Tells whether a group form was asked for and removes its key, so that the key is no longer in
  // the list when contenu writes the ordinary states.
  auto pseudoEtat = [&](const char* Cle) {
    const auto e = std::find_if(ListeEtatTransmis.begin(), ListeEtatTransmis.end(),
                                [&](const auto& x) { return x.first == Cle; });
    if (e == ListeEtatTransmis.end()) return false;
    ListeEtatTransmis.erase(e);
    return true;
  };
  auto formeGroupe = [&](const std::string& Forme) {
    std::string s;
    if (Forme == "2058ES") GenererEtat2058ES(seq, nbSegments, s, Forme, CodeDossierTeteGroupe());
    else GenererEtatsGroupe(seq, nbSegments, s, Forme, CodeDossierTeteGroupe());
    Corps += s;
  };

  if (Code == "BCG;B;OBCM") {
    // An open group of INFENT messages (a bank's) is closed first: the balance has a group of its own.
    if (GroupeOuvert) {
      // The balance is already counted in NbMessages but does not belong to this group: with three
      // declarations before it the count is 4 and UNE must say 3.
      Corps += SegmentUNE(NbMessages - 1, std::to_string(NumeroGroupe));
      ++NumeroGroupe;
      NbMessages = 1;
      GroupeOuvert = false;
    }
    MessageBALANC = true;
    Corps += GenererEnteteGroupe("BALANC", NumeroGroupe);
    entete("BALANC");
    for (const std::string& s : {SegmentCCI("SDB", "AFC"), SegmentCAV("BRE", "SDB"), SegmentCCI("MIG", "AFC"),
                                 SegmentCAV("N2", "MIG"), SegmentCCI("TMP", "AFC"), SegmentCAV("5", "TMP")}) {
      Corps += s;
      ++nbSegments;
    }
    std::string balance;
    GenererBalance(nbSegments, balance);
    Corps += balance;
    // The trailer counts itself, so the total is raised before UNT is built.
    ++nbSegments;
    Corps += SegmentUNT(nbSegments, NbMessages);
    Corps += SegmentUNE(NbMessages, std::to_string(NumeroGroupe));
    // Zero makes the next message number 1 and tells GenererFichierEDITDFC that no group remains
    // open.
    NbMessages = 0;
    ++NumeroGroupe;
    return;
  }

  if (!GroupeOuvert) {
    Corps += GenererEnteteGroupe("INFENT", NumeroGroupe);
    GroupeOuvert = true;
  }
  entete("INFENT");
  const bool groupe = !LibelleGroupe.empty();
  const bool tete = groupe && CodeDossierEnCours() == CodeDossierTeteGroupe();
  if (groupe && Contient(Code, "IDF;M")) {
    fiche("GM");
    contenu();
  } else if (tete && Contient(Code, "IDF;T")) {
    fiche("GT");
    // The forms follow the order of FormesGroupe, whatever their order in the transmitted list.
    for (const auto& [cle, forme] : FormesGroupe)
      if (pseudoEtat(cle)) formeGroupe(forme);
    contenu();
    rouvrir();
  } else if (tete && (Contient(Code, "IPT;T;D") || Contient(Code, "IPP;T;D"))) {
    const bool ipt = Contient(Code, "IPT;T;D");
    fiche("GT");
    if (pseudoEtat(ipt ? "T2257M" : "T2258M")) formeGroupe(ipt ? "2257" : "2258");
    contenu();
    rouvrir();
  } else {
    TListeEtats libres;
    // Done before contenu, so that the free states come after the ordinary ones through
    // EcrireEtatsLibres.
    SeparerEtatsLibres(libres);
    if (Parmi(Code, {"ICG;G;O", "IAA;G;O", "ICA;G;O"})) {
      std::string s;
      GenererIdentificationOGA(seq, NbMessages, s, nbSegments);
      Corps += s;
    } else if (Contient(Code, "IPT;T;D") || Contient(Code, "IPP;T;D")) {
      fiche("GT");
    } else {
      fiche("", Contient(Code, "LOY;Y;D"), Contient(Code, "CVA;V;D"));
    }
    contenu();
    EcrireEtatsLibres(libres, Corps, seq, nbSegments);
  }
  ++nbSegments;
  Corps += SegmentUNT(nbSegments, NbMessages);
}

// Builds the whole interchange in two strings and writes them at the end. A special sending makes
// a single message; otherwise each code of ConstruireListeMessages gives one. The numbers of
// messages and groups kept here feed UNE and UNZ.
void TGenerationTDFC::GenererFichierEDITDFC() {
  int32_t nbMessages = 0, numeroGroupe = 1;
  Ok = true;
  RetirerEtatsRemplacesParDetail();
  ListeFicGen = {CheminFichier};
  if (SurTitreAttente)
    SurTitreAttente(Format("Création du fichier %s...", std::filesystem::path(CheminFichier).filename().string().c_str()));
  TFichierEDI fichier(CheminFichier);
  std::string entete, corps;
  bool groupeOuvert = false;
  const bool dgi = GenerationEnvoiDirect && (ListeTypeDest.empty() || ListeTypeDest[0] != 'O');
  auto ouvrirGroupe = [&] {
    corps += GenererEnteteGroupe("INFENT", numeroGroupe);
    if (dgi) {
      int32_t n = 0;
      // The security group goes into entete while the declarations go into corps. As entete is
      // written first, AUTACK precedes them in the file.
      GenererAUTACK(n, entete);
      ++numeroGroupe;
    }
  };
  auto messageSpecial = [&](const std::string& Code, const std::string& Groupe) {
    // The header must be assigned before the group is opened, since ouvrirGroupe may append the
    // AUTACK to it.
    entete = GenererEnteteEchange(ReferenceEmetteur);
    ouvrirGroupe();
    ++nbMessages;
    int32_t seq = 0, nbSegments = 0;
    MessageBALANC = false;
    PresenceFIDENTIF = false;
    if (GenerationEnvoiDirect) GenererEnteteMessageDirect(nbMessages, nbSegments, corps, "INFENT", Code);
    else GenererEnteteMessage(nbMessages, nbSegments, corps, "INFENT", Code);
    std::string s;
    GenererFicheIdentification(seq, nbMessages, s, false, false, Groupe, nbSegments);
    corps += s;
    s.clear();
    if (!GenererContenuEtats(seq, nbSegments, s)) Ok = false;
    corps += s;
    ++nbSegments;
    corps += SegmentUNT(nbSegments, nbMessages);
  };

  // The special sendings exclude one another here: the attestation comes first, then the
  // conformity examination, then the mission report.
  if (CheckBoxAttestationOG) {
    AjouterEtatAttestationOG();
    messageSpecial("IAT;A;CM", "");
  } else if (CheckBoxCRMOGA || CheckBoxCRMECF) {
    if (CheckBoxCRMECF) AjouterEtatExamenConformite();
    else AjouterEtatCompteRenduMission();
    const bool tete = CheckBoxCRMECF && !LibelleGroupe.empty() && CodeDossierEnCours() == CodeDossierTeteGroupe();
    messageSpecial("CRM;R;DCM", tete ? "GT" : "");
  } else {
    TStringList messages;
    ConstruireListeMessages(messages);
    entete = GenererEnteteEchange(ReferenceEmetteur);
    TListeEtats copie, source;
    // The messages are served from source, and ListeEtatTransmis is refilled for each one. The
    // copy is taken before the transfer so that the destructor below can restore the list, even
    // after an exception.
    CopierEtats(ListeEtatTransmis, copie);
    // The states of the file are given back whatever happens to its messages.
    struct TRestitution {
      TGenerationTDFC& G;
      TListeEtats& Copie;
      ~TRestitution() { G.ListeEtatTransmis = std::move(Copie); }
    } restitution{*this, copie};
    TransfererEtats(ListeEtatTransmis, source);
    AjusterPages2072(source);
    if (std::any_of(source.begin(), source.end(), [](const auto& x) { return x.first == "2258"; }))
      AjusterOccurrences2258(source);
    for (const std::string& code : messages) {
      ++nbMessages;
      MessageBALANC = false;
      PresenceFIDENTIF = false;
      SelectionnerEtatsMessage(code, source);
      if (code != "BCG;B;OBCM" && !groupeOuvert && dgi) {
        // The security group comes before the declarations' group.
        int32_t n = 0;
        GenererAUTACK(n, entete);
        corps += GenererEnteteGroupe("INFENT", numeroGroupe);
        ++numeroGroupe;
        groupeOuvert = true;
      }
      EcrireMessageDeclarations(corps, nbMessages, numeroGroupe, groupeOuvert, code);
    }
  }
  // A count other than zero means a group is still open. After a final balance it is zero and the
  // group number is one too high: declarations in group 1 and the balance in group 2 leave 3,
  // brought back to 2 for UNZ.
  if (nbMessages != 0) corps += SegmentUNE(nbMessages, std::to_string(numeroGroupe));
  else --numeroGroupe;
  corps += SegmentUNZ(numeroGroupe, ReferenceEmetteur.substr(0, 14));
  fichier.Ecrire(entete);
  fichier.Ecrire(corps);
  fichier.Fermer();
  // The file has already been written and closed by now; a false Ok only adds this warning.
  if (!Ok) KelMessageDlg::Afficher("Interruption de la génération des états EDI-TDFC !", mtWarning, mbOKSeul);
}

}  // namespace kel
