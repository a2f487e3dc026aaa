#include "edi/LectureCRPortails.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "data/KELBdd.h"
#include "data/relations/TBlocEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/LectureNE_DSN.h"
#include "edi/MailJeDeclare.h"
#include "edi/RetoursPortailXML.h"
#include "edi/WSASPOne.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KELZip.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

const KELValSQL& SqlLCR() { return KELValSQLJet::Instance(); }

std::string SansSeparateurFinal(std::string Chemin) {
  while (Chemin.size() > 1 && (Chemin.back() == '/' || Chemin.back() == '\\')) Chemin.pop_back();
  return Chemin;
}

std::string ValeurCabinetLCR(const char* Champ) {
  return SansSeparateurFinal(
      KELBdd::RecupererValeurChampStr("DB_C_COMMUN", "CABINET", "CAB_CODE", CodeCabinetEnCours(), Champ));
}

std::string RepertoireAutonome() {
  std::string r = KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\MRVEnvoiMail", "RepCopieCR");
  if (Trim(r).empty()) r = KELChemin::CheminBureau();
  return SansSeparateurFinal(r);
}

// The last component of a name the portal gives: the file it names stays in its folder.
std::string DernierComposant(const std::string& Nom) {
  const size_t barre = Nom.find_last_of("/\\");
  std::string r = barre == std::string::npos ? Nom : Nom.substr(barre + 1);
  return r == "." || r == ".." ? std::string() : r;
}

// One reading of the JeDeclare portal.
class TLectureJDC {
public:
  TLectureJDC(IBibliothequeWSJDC& B, const TAttenteLCR* A, TMailJeDeclare& Mail, int32_t& NbDepose)
      : FB(B), FAttente(A), FMail(Mail), FNbDepose(NbDepose) {}

  std::string Reception, ReceptionPaie, Releves, Temp;
  TStringList Fichiers;

  void LireType(TTypeGenerationEDI Type, TDateTime Debut, TDateTime Fin, TTypeSelection Selection, TTypeRetour Retour,
                bool Zip);

private:
  IBibliothequeWSJDC& FB;
  const TAttenteLCR* FAttente;
  TMailJeDeclare& FMail;
  int32_t& FNbDepose;

  void Message(const std::string& T) const {
    if (FAttente && FAttente->Message) FAttente->Message(T);
  }
  void Enregistrer(TTypeGenerationEDI Type, const std::string& TypeMessage, const std::string& Nom,
                   const std::string& Contenu, const std::string& Id);
  void TraiterRetourDSN(TTypeGenerationEDI Type, const std::string& Id);
  void TraiterRetourArchive(const std::string& Contenu, bool Zip, const std::string& Id);
};

void TLectureJDC::Enregistrer(TTypeGenerationEDI Type, const std::string& TypeMessage, const std::string& Nom,
                              const std::string& Contenu, const std::string& Id) {
  std::string dossier, fichier;
  if (Type == tgeReleveBanque) {
    dossier = Releves.empty() ? Reception : Releves;
    fichier = "GRPID" + Id + ".dat";
  } else if (Type == tgeEDIREQUETE && TypeMessage == "03") {
    dossier = Reception;
    fichier = "GRPID" + Id + ".edi";
  } else {
    fichier = DernierComposant(Id + "-" + DernierComposant(Nom));
    const bool paie = Type == tgeDUCS || Type == tgeDADSU || Type == tgeDUE || Type == tgeDNA || Type == tgeMUTUELLE ||
                      Type == tgeDN_AC_AE || Type == tgeDSN;
    dossier = Type == tgeArchive ? Temp : paie ? ReceptionPaie : Reception;
  }
  fichier = DernierComposant(fichier);
  if (fichier.empty()) return;
  const std::string chemin = (fs::path(dossier) / fichier).string();
  std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
  if (!f) throw EGestion(Format("Impossible d'écrire le fichier \"%s\" !", chemin));
  f << Contenu;
  f.close();
  KELLog::Ecrire("LectureCR", "Enregistrement pièce jointe WS : \"" + chemin + "\"");
  Fichiers.push_back(fichier);
}

void TLectureJDC::TraiterRetourDSN(TTypeGenerationEDI Type, const std::string& Id) {
  const std::string mime = Temp + "/pieceJointe.txt";
  std::error_code ec;
  if (!fs::is_regular_file(mime, ec)) return;
  std::vector<TPieceMIME> pieces = PiecesJointesMIME(mime, {".xml", ".edi"});
  fs::remove(mime, ec);
  const TPieceMIME* xml = nullptr;
  const TPieceMIME* edi = nullptr;
  for (const TPieceMIME& p : pieces) {
    if (!xml && fs::path(p.Nom).extension() == ".xml") xml = &p;
    if (!edi && fs::path(p.Nom).extension() == ".edi") edi = &p;
  }
  if (!xml) return;
  auto enregistrer = [&](const TPieceMIME& p, const std::string& Nom) {
    const std::string decode = Temp + "/" + Nom;
    EcrireBase64(decode, p.Contenu);
    Enregistrer(Type, "", Nom, TMailJeDeclare::TexteFichier(decode), Id);
    fs::remove(decode, ec);
  };
  enregistrer(*xml, xml->Nom);
  if (!edi) return;
  const std::string nomEdi = fs::path(edi->Nom).replace_extension(".edi").string();
  enregistrer(*edi, nomEdi);
  const std::string sauve = (fs::path(ReceptionPaie) / Fichiers.back()).string();
  bool garde = false;
  try {
    TLectureNE_DSN compte(sauve);
    garde = compte.FTypeCRM == "crm nominatif";
  } catch (const std::exception&) {
    garde = false;
  }
  // Only a nominative business report is of use to the returns' processing.
  if (!garde) {
    fs::remove(sauve, ec);
    Fichiers.pop_back();
  }
}

void TLectureJDC::TraiterRetourArchive(const std::string& Contenu, bool Zip, const std::string& Id) {
  const std::string mime = Temp + "/pieceJointe.txt", zip = Temp + "/RetourDll.zip";
  std::error_code ec;
  if (Zip) {
    fs::remove(zip, ec);
    std::ofstream(zip, std::ios::binary) << Contenu;
    KELZip::ExtraireArchive(zip, Temp, true);
  } else {
    std::ofstream(mime, std::ios::binary) << Contenu;
  }
  if (fs::is_regular_file(mime, ec)) {
    const std::vector<TPieceMIME> pieces = PiecesJointesMIME(mime, {".xml"});
    if (!pieces.empty()) {
      const TPieceMIME& p = pieces.back();
      const std::string decode = Temp + "/" + p.Nom;
      EcrireBase64(decode, p.Contenu);
      Enregistrer(tgeArchive, "", p.Nom, TMailJeDeclare::TexteFichier(decode), Id);
      fs::remove(decode, ec);
    }
  }
  fs::remove(mime, ec);
  fs::remove(zip, ec);
}

void TLectureJDC::LireType(TTypeGenerationEDI Type, TDateTime Debut, TDateTime Fin, TTypeSelection Selection,
                           TTypeRetour Retour, bool Zip) {
  const bool factures = Type == tgeFactureAchat || Type == tgeFactureVente;
  Message(Type == tgeFactureAchat   ? "Récupération de la liste des factures d'achat..."
          : Type == tgeFactureVente ? "Récupération de la liste des factures de vente..."
                                    : "Traitement en cours...");
  TShortString code;
  std::string liste;
  try {
    FB.WSJDCRecupListeMessage(code, Debut, Fin, static_cast<uint8_t>(Selection), static_cast<uint8_t>(Type),
                              static_cast<uint8_t>(Retour), liste);
  } catch (const std::exception&) {
    LeverErreurWSJDC();
  }
  if (code.Texte() != "00") {
    TShortString libelle;
    int32_t numero = 0;
    TryStrToInt(code.Texte(), numero);
    FB.WSJDCTraduireCodeRetour(libelle, numero);
    throw EGestion(Format("La demande de compte-rendu n'a pas pu aboutir (%s : %s) !", code.Texte(), libelle.Texte()));
  }
  if (liste.empty()) return;
  if (FAttente) {
    if (FAttente->Position) FAttente->Position(0);
    if (FAttente->Maximum)
      FAttente->Maximum(factures ? static_cast<int32_t>(std::count(liste.begin(), liste.end(), ';')) : 0);
  }
  std::string reste = liste;
  while (!reste.empty()) {
    std::string entree = KELChaine::ExtraireEltSyntaxical(reste, ";");
    if (entree.empty()) continue;
    const std::string id = KELChaine::ExtraireEltSyntaxical(entree, ":");
    std::string type = KELChaine::ExtraireEltSyntaxical(entree, ":");
    Message("Récupération du message " + id);
    TMessageWSJDC message;
    if (Type == tgeDSN) message.Pieces[0].Nom = ChaineCourteWSJDC(Temp + "/pieceJointe.txt");
    if (factures) {
      message.Pieces[0].Nom = ChaineCourteWSJDC(Temp + "/RetourDll.zip");
      type = "04";
    }
    bool lu = false;
    try {
      lu = FB.WSJDCLectureMessage(ChaineCourteWSJDC(id), ChaineCourteWSJDC(type), message, static_cast<uint8_t>(Type), Zip);
    } catch (const std::exception&) {
      LeverErreurWSJDC();
    }
    if (!lu) continue;
    KELLog::Ecrire("LectureCR", "Lecture du message : \"" + id + "\"");
    if (Type == tgeArchive) {
      TraiterRetourArchive(message.Pieces[0].Contenu, Zip, id);
    } else if (factures) {
      if (FMail.RecupererFactures(Temp + "/RetourDll.zip", Reception, id)) ++FNbDepose;
    } else if (Type == tgeDUCS || Type == tgeMUTUELLE || Type == tgeDNA || Type == tgeDADSU) {
      // The payroll returns are left where the library puts them.
    } else if (Type == tgeDSN) {
      TraiterRetourDSN(Type, id);
    } else {
      for (TPieceMessageWSJDC& p : message.Pieces) {
        if (!p.Nom.Texte().empty()) Enregistrer(Type, type, p.Nom.Texte(), p.Contenu, id);
        p = TPieceMessageWSJDC();
      }
    }
    if (factures && FAttente && FAttente->Avancer) FAttente->Avancer();
  }
}

}  // namespace

TWSJDCLectureCR::TWSJDCLectureCR(const std::string& NomEditeur, const std::string& NomLogiciel, bool Autonome,
                                 TAppliWS Appli, bool UtilJDCDosCompta)
    : FConnecte(ConnecterWSJeDeclare(NomEditeur, NomLogiciel, Autonome, UtilJDCDosCompta, Appli)) {}

TWSJDCLectureCR::TWSJDCLectureCR(const std::string& NomEditeur, const std::string& NomLogiciel,
                                 const std::string& Utilisateur, const std::string& MotDePasse)
    : FConnecte(ChargerWSJeDeclare(NomEditeur, NomLogiciel, Utilisateur, MotDePasse)) {}

TStringList TWSJDCLectureCR::LectureCR(TDateTime DateDebPeriode, TDateTime DateFinPeriode, TTypeSelection TypeSelect,
                                       const TAttenteLCR* AttenteLCR, bool AvecTraitement,
                                       const TListeTypeGenerationEDI& ListeTge, TTypeRetour TypeRetour, bool Autonome,
                                       bool FichiersZip, bool NePasAfficherErreur, const TAffichageCR& Affichage) {
  IBibliothequeWSJDC* b = BibliothequeWSJeDeclare();
  if (b == nullptr) throw EGestion("La connexion au portail JeDeclare n'est pas établie !");
  TMailJeDeclare mail;
  mail.FNePasAfficherErreur = NePasAfficherErreur;
  FNbFicDepose = 0;
  TLectureJDC lecture(*b, AttenteLCR, mail, FNbFicDepose);
  if (Autonome) {
    lecture.Reception = lecture.ReceptionPaie = RepertoireAutonome();
  } else {
    lecture.Reception = ValeurCabinetLCR("CAB_ENVOIMAIL_RECEP");
    lecture.ReceptionPaie = ValeurCabinetLCR("CAB_ENVOIMAIL_RECEP_PAIE");
    lecture.Releves = ValeurCabinetLCR("CAB_ENVOIMAIL_RECEP_RELEVE");
  }
  lecture.Temp = KELChemin::GetCheminTempUtilisateur();
  for (int t = 0; t <= static_cast<int>(tgeEDIPART); ++t) {
    const auto type = static_cast<TTypeGenerationEDI>(t);
    if (ListeTge.count(type) > 0) lecture.LireType(type, DateDebPeriode, DateFinPeriode, TypeSelect, TypeRetour, FichiersZip);
  }
  if (AttenteLCR && AttenteLCR->Maximum) AttenteLCR->Maximum(static_cast<int32_t>(lecture.Fichiers.size()));
  if (!lecture.Fichiers.empty() && AvecTraitement) {
    const TProgressionCR progression = [AttenteLCR](int32_t p) {
      if (AttenteLCR && AttenteLCR->Position) AttenteLCR->Position(p);
    };
    if (ListeTge.count(tgeArchive) > 0)
      TraiterACSArchivage(lecture.Temp, lecture.Fichiers);
    else if (ListeTge.count(tgeDUCS) || ListeTge.count(tgeDADSU) || ListeTge.count(tgeDNA) || ListeTge.count(tgeMUTUELLE) ||
             ListeTge.count(tgeDSN))
      AppliquerAccusesXMLPaie(lecture.ReceptionPaie, lecture.Fichiers, progression, false, Affichage);
    else
      TraiterFichiersCR(lecture.Reception, lecture.Fichiers, progression, false, Affichage);
  }
  return lecture.Fichiers;
}

TStringList TWSASPOneLectureCR::LectureCR(TDateTime DateDebPeriode, TDateTime DateFinPeriode,
                                          const TAttenteLCR* AttenteLCR, const TAffichageCR& Affichage) {
  const std::string dossier = FAutonome ? RepertoireAutonome() : ValeurCabinetLCR("CAB_ENVOIMAIL_RECEP");
  const KELValSQL& sql = SqlLCR();
  // The declarations of the pending deposits.
  std::unique_ptr<TKELQuery> depots = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT DISTINCT GET_GUID FROM GEN_EDI_TDFC WHERE GET_PORTAIL = " + sql.Texte("A") +
                         " AND GET_TYPE_DEPOT = " + sql.Texte("P"));
  if (!depots->Eof() && TWSASPOne::Initialisation(true)) {
    for (; !depots->Eof(); depots->Next()) {
      const std::unique_ptr<TStringList> declarations =
          TWSASPOne::RecupererDeclarationsId(depots->FieldByName("GET_GUID").AsString(), true);
      if (declarations->empty()) continue;
      // A deposit's declarations are recorded together: a portal failure midway leaves the deposit pending.
      TKELDataBase* base = TKELDataBase::ChercherDataBase("DB_C_COMPTA");
      std::optional<TBlocEcriture> bloc;
      if (base != nullptr) bloc.emplace(TBlocEcriture::SurBase(*base, true));
      for (const std::string& d : *declarations) {
        const TWSASPOneIdentDest dest = TWSASPOne::RecupererIdentifiantDestinataire(d);
        KELBdd::ExecuterSQL("DB_C_COMPTA", "UPDATE GEN_EDI_TDFC SET GET_GUID = " + sql.Texte(d) + ", GET_TYPE_DEPOT = " +
                                               sql.Texte("C") + " WHERE GET_NUM = " + sql.Texte(dest.Infent) +
                                               " AND GET_IDENT_DEST LIKE " +
                                               sql.Texte(EchapperChaineLikeJet(dest.Destinataire) + "*"));
      }
      if (bloc) bloc->Terminer();
    }
  }
  depots.reset();
  // The reports of the period's declarations, each name once.
  std::unique_ptr<TKELQuery> declarations = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT DISTINCT GET_GUID FROM GEN_EDI_TDFC WHERE GET_PORTAIL = " + sql.Texte("A") +
                         " AND GET_TYPE_DEPOT = " + sql.Texte("C") + " AND (GET_FIC_MOTIF_ARS IS NULL OR GET_FIC_MOTIF_ARS = " +
                         sql.Texte("") + ") AND (GET_FIC_MOTIF_CR IS NULL OR GET_FIC_MOTIF_CR = " + sql.Texte("") +
                         ") AND GET_DATE >= " + sql.LaDate(std::floor(DateDebPeriode)) + " AND GET_DATE < " +
                         sql.LaDate(std::floor(DateFinPeriode) + 1));
  std::set<std::string> noms;
  if (!declarations->Eof() && TWSASPOne::Initialisation(true)) {
    for (; !declarations->Eof(); declarations->Next()) {
      const std::unique_ptr<TStringList> cr = TWSASPOne::RecupererCR(declarations->FieldByName("GET_GUID").AsString(), true, true);
      for (const std::string& n : *cr) noms.insert(DernierComposant(n));
    }
  }
  declarations.reset();
  noms.erase(std::string());
  const TStringList liste(noms.begin(), noms.end());
  if (AttenteLCR && AttenteLCR->Maximum) AttenteLCR->Maximum(static_cast<int32_t>(liste.size()));
  if (!liste.empty()) {
    const TProgressionCR progression = [AttenteLCR](int32_t p) {
      if (AttenteLCR && AttenteLCR->Position) AttenteLCR->Position(p);
    };
    TraiterFichiersCR(dossier, liste, progression, false, Affichage);
  }
  return liste;
}

}  // namespace kel
