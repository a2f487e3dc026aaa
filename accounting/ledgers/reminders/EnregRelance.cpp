// The saving of the reminder letters as PDF files (see EnregRelance.h).
#include "accounting/ledgers/reminders/EnregRelance.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"

namespace kel {

namespace {

// An absent row, a null mask and a blank one all come back as an empty string, so callers have one
// case to test for their own default.
std::string MasqueCERT() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT PC_MASQUE FROM PLAN_CLASSEMENT WHERE FONC_CODE = \"CERT\"");
  return q->IsEmpty() || q->FieldByName("PC_MASQUE").IsNull() ? std::string() : Trim(q->FieldByName("PC_MASQUE").AsString());
}
// The tags are replaced one after the other, each pass working on the result of the one before,
// and a tag used twice in the mask is filled in both places. A mask without tags comes back
// unchanged.
std::string AppliquerMasque(std::string Nom, const std::string& Compte, const std::string& DateDeb, const std::string& DateFin) {
  Nom = StringReplace(Nom, "[CPT_CLIE]", Compte, rfReplaceAll);
  Nom = StringReplace(Nom, "[DATE_DEB]", DateDeb, rfReplaceAll);
  return StringReplace(Nom, "[DATE_FIN]", DateFin, rfReplaceAll);
}

}  // namespace

std::string TEnregRelance::NomFichierRelance(const std::string& Compte, const std::string& DateDeb, const std::string& DateFin) {
  std::string masque = MasqueCERT();
  const std::string compte = Trim(Compte);
  if (masque.empty()) masque = "Relance " + compte;
  // The extension goes on before the tags are filled. With the mask "Rel_[CPT_CLIE]_[DATE_FIN]",
  // account 411DUP and end date 31/12/2024 this gives "Rel_411DUP_31/12/2024.pdf", and the
  // replacements below turn the date into 31-12-2024.
  std::string nom = AppliquerMasque(masque + ".pdf", compte, DateDeb, DateFin);
  // A name, never a path: neither a mask nor an account code may lead the file out of the chosen folder.
  nom = StringReplace(nom, "/", "-", rfReplaceAll);
  nom = StringReplace(nom, "\\", "-", rfReplaceAll);
  return nom;
}

std::string TEnregRelance::SujetMailRelance(const std::string& Compte, const std::string& DateDeb, const std::string& DateFin) {
  const std::string masque = MasqueCERT();
  // Unlike the file name, the subject keeps its slashes, so dates read as they were passed in.
  return masque.empty() ? "Relance" : AppliquerMasque(masque, Trim(Compte), DateDeb, DateFin);
}

std::string TEnregRelance::VarianteAvecFactures(const std::string& Nom) {
  // Empty flags replace the first ".pdf" only, with its case respected: "Relance 411DUP.pdf"
  // becomes "Relance 411DUP avec factures liées.pdf".
  return StringReplace(Nom, ".pdf", " avec factures liées.pdf", TReplaceFlags{});
}

std::string TEnregRelance::ControlerRepertoire(const std::string& Repertoire) {
  if (Trim(Repertoire).empty()) return "Aucun chemin de répertoire n'est renseigné !";
  const std::string echec = "Le chemin d'accès au répertoire renseigné ne permet pas d'enregistrer vos fichiers !";
  std::error_code ec;
  // The error_code overload reports an unreachable path as "not a directory" instead of throwing.
  if (!std::filesystem::is_directory(Repertoire, ec)) return echec;
  const std::filesystem::path essai = std::filesystem::path(Repertoire) / ".kel_essai_ecriture";
  {
    // Being a directory does not prove that it can be written to, so a byte is really written. The
    // flush makes a write error show here rather than at closing, and the inner scope closes the
    // file before it is removed, since Windows refuses to delete a file held open this way.
    std::ofstream f(essai, std::ios::binary);
    if (!f || !(f << 'x') || !(f.flush())) return echec;
  }
  std::filesystem::remove(essai, ec);
  return "";
}

std::vector<std::string> TEnregRelance::CompteRendu(const TCompteRenduEnregRelance& C) {
  std::vector<std::string> l{"Compte rendu de génération :", ""};
  // French keeps the singular for 0 and 1, hence the test on n > 1: "0 relance traitée.", "2
  // relances traitées."
  auto traitees = [](int n) { return std::to_string(n) + (n > 1 ? " relances traitées." : " relance traitée."); };
  auto nonTraitees = [](int n) { return std::to_string(n) + (n > 1 ? " relances non traitées, dont :" : " relance non traitée, dont :"); };
  if (C.Ged) {
    l.push_back("Relances classées dans la GED : " + (C.CheminGed.empty() ? std::string("Racine") : C.CheminGed));
    l.push_back(traitees(C.Classes));
    l.push_back(nonTraitees(C.NonClasses));
    l.push_back(C.TexteNonClasses);
    l.push_back("");
  }
  if (C.Repertoire) {
    l.push_back("Relances enregistrées au format PDF dans le répertoire : " + C.Dossier);
    l.push_back(traitees(C.Enregistres));
    l.push_back(nonTraitees(C.NonEnregistres));
    l.push_back(C.TexteNonEnregistres);
  }
  return l;
}

}  // namespace kel
