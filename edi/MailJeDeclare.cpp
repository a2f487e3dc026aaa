/*
 * Takes a zipped portal message through to a filed invoice, then to the deposit service. The
 * archive is unpacked into a temporary folder, its MIME text is cut into Base64 attachments that
 * are decoded in place, and the XML supplies the SIRET and flow that name the copied PDF. That
 * file name is the link to the second stage, which reads the SIRET and kind back from it, looks up
 * the dossier and deposits the document. The attachment paths are members reset for each message,
 * and the service connection is opened on first use and kept for later deposits.
 */
#include "edi/MailJeDeclare.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/KELZip.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_OutilsXML.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

bool Contient(const std::string& Texte, const char* Motif) { return Texte.find(Motif) != std::string::npos; }

// The name an attachment gives, reduced to its last component: it never names a file outside the folder.
std::string NomPieceJointe(std::string Nom) {
  // A quoted "C:\tmp\f.pdf" becomes f.pdf: the quotes go first, then everything up to the last
  // slash of either kind. "." and ".." contain no slash and would still designate folders, so they
  // become empty.
  Nom = Trim(Nom);
  if (Nom.size() >= 2 && Nom.front() == '"' && Nom.back() == '"') Nom = Trim(Nom.substr(1, Nom.size() - 2));
  const size_t barre = Nom.find_last_of("/\\");
  if (barre != std::string::npos) Nom = Nom.substr(barre + 1);
  return Nom == "." || Nom == ".." ? std::string() : Nom;
}

bool SiretValide(const std::string& Siret) { return Siret.size() == 14 && KELChaine::EstAlphaNumerique(Siret, false); }

// A folder of this extraction's own, removed with the object.
class TDossierExtraction {
public:
  TDossierExtraction() {
    // Process id plus counter keep simultaneous extractions apart, for example "jedeclare-4021-1"
    // and "jedeclare-4021-2". The folder is emptied first because process ids are reused and an
    // earlier run may have left one of the same name.
    static std::atomic<int> numero{0};
    FChemin = KELChemin::GetCheminTempUtilisateur() + "/jedeclare-" + std::to_string(getpid()) + "-" +
              std::to_string(++numero);
    std::error_code ec;
    fs::remove_all(FChemin, ec);
    fs::create_directories(FChemin, ec);
  }
  ~TDossierExtraction() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(FChemin, ec);
  }
  const std::string& Chemin() const { return FChemin; }

private:
  std::string FChemin;
};

// Texte is the detailed form for the log and Affiche the short one for the screen; exactly one of
// them is used. A null Lien forces the log, whatever Journal says.
void Signaler(bool Journal, const std::string& Texte, TIVarkoQuib* Lien, const std::string& Affiche) {
  if (Journal || Lien == nullptr) {
    KELLog::Signaler(Texte);
  } else {
    Lien->AfficherErreurAvance(Affiche);
  }
}

}  // namespace

TMailJeDeclare::TMailJeDeclare() = default;
// Defined here because the header only forward-declares TIVarkoQuib, and the unique_ptr needs the
// complete type to delete it.
TMailJeDeclare::~TMailJeDeclare() = default;

std::string TMailJeDeclare::TexteFichier(const std::string& Chemin) {
  std::ifstream f(Chemin, std::ios::binary);
  if (!f) throw EGestion(Format("Impossible de lire le fichier \"%s\" !", Chemin));
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void EcrireBase64(const std::string& Dest, const std::string& SResult) {
  // Decoding comes before the file is opened, since opening truncates it: an exception while
  // decoding leaves the old content intact.
  const std::vector<uint8_t> octets = CryptageAES::Base64_Decode(SResult);
  std::ofstream f(Dest, std::ios::binary | std::ios::trunc);
  if (!f) throw EGestion(Format("Impossible d'écrire le fichier \"%s\" !", Dest));
  f.write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
  if (!f) throw EGestion(Format("Impossible d'écrire le fichier \"%s\" !", Dest));
}

void TMailJeDeclare::Decodebase64(const std::string& Dest, const std::string& SResult) { EcrireBase64(Dest, SResult); }

std::vector<TPieceMIME> PiecesJointesMIME(const std::string& CheminMime, const std::vector<std::string>& Extensions) {
  std::ifstream f(CheminMime, std::ios::binary);
  if (!f) throw EGestion(Format("Impossible de lire le fichier \"%s\" !", CheminMime));
  std::vector<TPieceMIME> pieces;
  std::string ligne;
  TPieceMIME piece;
  bool dans = false;
  // Files with CRLF and with LF endings are read alike: getline drops the LF and this drops the
  // CR, so the empty-line test below works for both.
  auto lire = [&](std::string& l) {
    if (!std::getline(f, l)) return false;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    return true;
  };
  while (lire(ligne)) {
    if (!dans) {
      if (!Contient(ligne, "Content-Disposition: attachment")) continue;
      const size_t pv = ligne.find(';');
      std::string reste = pv == std::string::npos ? std::string() : ligne.substr(pv + 1);
      // When the header is folded, the file name is on the next line, which is then read in place
      // of the rest of this one; the end of the file there ends the search.
      if (!Contient(reste, "filename") && !lire(reste)) break;
      const size_t egal = reste.find('=');
      piece = TPieceMIME{NomPieceJointe(egal == std::string::npos ? reste : reste.substr(egal + 1)), std::string()};
      const std::string ext = fs::path(piece.Nom).extension().string();
      // For an unwanted extension dans stays false, so the body of that part is merely scanned for
      // the next attachment header. The comparison is exact: ".PDF" is not ".pdf".
      dans = std::find(Extensions.begin(), Extensions.end(), ext) != Extensions.end();
      continue;
    }
    // A piece is delivered only at its closing boundary, so one cut short by the end of the file
    // is not returned.
    if (Contient(ligne, "------=_")) {
      pieces.push_back(piece);
      dans = false;
    } else if (!ligne.empty()) {
      piece.Contenu += ligne + "\r\n";
    }
  }
  return pieces;
}

void TMailJeDeclare::Decortiquer(const std::string& CheminMime) {
  // Each message stands alone: the attachments of an earlier one are never taken for this one's.
  NomFicXML.clear();
  NomFicPdf.clear();
  const fs::path dossier = fs::path(CheminMime).parent_path();
  for (const TPieceMIME& p : PiecesJointesMIME(CheminMime, {".xml", ".pdf"})) {
    const std::string chemin = (dossier / p.Nom).string();
    // The still encoded text is written first under the attachment's own name. With several
    // attachments of one kind, the last path wins and is the one decoded below.
    std::ofstream(chemin, std::ios::binary | std::ios::trunc) << p.Contenu;
    (fs::path(p.Nom).extension() == ".pdf" ? NomFicPdf : NomFicXML) = chemin;
  }
  // TexteFichier reads the whole file into memory before Decodebase64 truncates it, which is what
  // allows source and destination to be the same path.
  if (!NomFicXML.empty()) Decodebase64(NomFicXML, TexteFichier(NomFicXML));
  if (!NomFicPdf.empty()) Decodebase64(NomFicPdf, TexteFichier(NomFicPdf));
}

bool TMailJeDeclare::RecupererFactures(const std::string& CheminFichierCompresse, const std::string& DossierDepot,
                                       const std::string& NumMessage) {
  std::error_code ec;
  if (!fs::is_regular_file(CheminFichierCompresse, ec)) return false;
  // Decortiquer also clears these, but it is not run when the archive holds no MIME text; names
  // from the previous message would then be copied and deleted below.
  NomFicXML.clear();
  NomFicPdf.clear();
  // The folder lives until this method returns, so the PDF must be copied out before then, and the
  // two member paths no longer lead to files afterwards.
  TDossierExtraction extraction;
  if (!KELZip::ExtraireArchive(CheminFichierCompresse, extraction.Chemin(), true)) return false;
  std::string siret, flux;
  const std::string mime = extraction.Chemin() + "/pieceJointe.txt";
  if (fs::is_regular_file(mime, ec)) {
    Decortiquer(mime);
    if (!NomFicXML.empty()) {
      const std::string xml = TexteFichier(NomFicXML);
      siret = Trim(LireBaliseXML("siret", xml));
      flux = Trim(LireBaliseXML("flux", xml));
    }
  }
  bool copie = false;
  if (!NomFicPdf.empty() && SiretValide(siret)) {
    // SIRET 12345678900012, message 42 and flow "facture_vente" give
    // "12345678900012_42_factv.pdf"; another flow, or none, gives "facta".
    // EnregistrerPieceJointeIVarko depends on this layout, so both must change together.
    const std::string cible =
        (fs::path(DossierDepot) / (siret + "_" + NumMessage + "_" + (flux == "facture_vente" ? "factv" : "facta") + ".pdf"))
            .string();
    copie = fs::copy_file(NomFicPdf, cible, fs::copy_options::overwrite_existing, ec) && !ec;
  } else if (!NomFicPdf.empty()) {
    KELLog::Ecrire("RecupererFactures", Format("SIRET \"%s\" du message %s refusé", siret, NumMessage));
  }
  // Reached once the archive has been extracted, whether or not the PDF was copied. An archive
  // that could not be extracted stays where it is.
  for (const std::string& f : {NomFicXML, CheminFichierCompresse, NomFicPdf})
    if (!f.empty()) fs::remove(f, ec);
  return copie;
}

std::string TMailJeDeclare::CodeDossierSiret(const std::string& Siret) {
  const KELValSQL& sql = KELValSQLJet::Instance();
  // "12345678900012" splits into SIREN "123456789" and NIC "00012". The exact establishment is
  // tried first; failing that, the first row returned for the SIREN is taken.
  const std::string siren = Siret.substr(0, 9), nic = Siret.size() > 9 ? Siret.substr(9, 5) : std::string();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT ADR_CODE FROM DOSSIER WHERE DOS_SIREN = " + sql.Texte(siren) + " AND DOS_NIC = " + sql.Texte(nic));
  if (!q->Eof()) return q->FieldByName("ADR_CODE").AsString();
  q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT ADR_CODE FROM DOSSIER WHERE DOS_SIREN = " + sql.Texte(siren));
  return q->Eof() ? std::string() : q->FieldByName("ADR_CODE").AsString();
}

bool TMailJeDeclare::EnregistrerPieceJointeIVarko(const std::string& FicADeposer, const std::string& CodeDossier,
                                                  TypeFacture TFact, int32_t IdBoiteDepot, const std::string& Siret) {
  if (!IVarkoQuib) {
    IVarkoQuib = CreerDialogueQuibClient<TIVarkoQuib>(true);
    if (!IVarkoQuib) return false;
    // On failure the link is reported on before being reset, as its messages are needed. Resetting
    // it makes the next call try to connect again, while FConnexionImpossible tells the caller why
    // this one failed.
    if (!IVarkoQuib->Connecter()) {
      FConnexionImpossible = true;
      Signaler(FNePasAfficherErreur,
               "Impossible de se connecter a IVarko ! " + IVarkoQuib->MessageErreur() + " " +
                   IVarkoQuib->MessageErreurComplet(),
               IVarkoQuib.get(), "Impossible de se connecter a IVarko !");
      IVarkoQuib.reset();
      return false;
    }
    FConnexionImpossible = false;
    IVarkoQuib->RenseignerType();
  }
  TIVarkoQuib& lien = *IVarkoQuib;
  if (!lien.DefinirCodeDossier(CodeDossier, Siret)) {
    // The null link sends the detailed text to the log in both modes; the message box below adds a
    // short version when errors may be shown.
    Signaler(FNePasAfficherErreur,
             Format("Impossible de définir le code dossier %s %s %s!", CodeDossier, lien.MessageErreur(),
                    lien.MessageErreurComplet()),
             nullptr, "");
    if (!FNePasAfficherErreur) AfficherMessage(Format("Impossible de définir le code dossier %s !", CodeDossier), mtError, mbOKSeul);
    return false;
  }
  // -1 means that no basket was given, and the invoice kind then selects the service's own type;
  // another value is used as it stands.
  const int32_t type = IdBoiteDepot != -1 ? IdBoiteDepot
                       : TFact == tfVente  ? lien.IVarkoFactureVente().Id
                                           : lien.IVarkoFactureAchat().Id;
  const bool depose = lien.DeposerDocument(FicADeposer, std::to_string(type));
  if (!depose)
    Signaler(FNePasAfficherErreur,
             Format("Impossible de déposer le document %s %s!", lien.MessageErreur(), lien.MessageErreurComplet()),
             &lien, "Impossible de déposer le document");
  return depose;
}

bool TMailJeDeclare::EnregistrerPieceJointeIVarko(const std::string& FicADeposer, int32_t IdBoiteDepot) {
  // From "12345678900012_42_factv.pdf" the first 14 characters give the SIRET and "_factv" marks a
  // sale; a name without that mark counts as a purchase.
  const std::string nom = fs::path(FicADeposer).stem().string();
  const std::string siret = nom.substr(0, 14);
  return EnregistrerPieceJointeIVarko(FicADeposer, CodeDossierSiret(siret),
                                      Contient(fs::path(FicADeposer).filename().string(), "_factv") ? tfVente : tfAchat,
                                      IdBoiteDepot, siret);
}

}  // namespace kel
